/*
 * Builds the view's information block from the analysis parameters. It gives settings lines in a
 * fixed order, a blank separator, the triangle count and timing, then one legend line per hour
 * class in the colours of the parameters' scheme.
 */
#include "viewer/textblock.h"

#include "model/hourclass.h"
#include "model/settingtexts.h"

TextBlock buildTextBlock(const DaruziziParameters& parameters, int triangleCount)
{
    TextBlock block;
    QStringList& lines = block.settings;
    // A user-defined site shows only its coordinates, with no city line.
    if (!parameters.is_user_define_site) lines << QStringLiteral("城市：") + parameters.siteName;
    lines << QStringLiteral("纬度：%1").arg(decimalText(parameters.latitude));
    lines << QStringLiteral("经度：%1").arg(decimalText(parameters.longitude));
    // Only season values 0 and 2 add a standard-day line; any other value adds none.
    if (parameters.season == 0) lines << QStringLiteral("日照标准日：冬至");
    if (parameters.season == 2) lines << QStringLiteral("日照标准日：大寒");
    lines << QStringLiteral("扫掠角：") + sweepAngleText(parameters);
    lines << (parameters.min_time == 0
                  ? QStringLiteral("连续日照：无要求")
                  : QStringLiteral("连续日照：%1 分钟").arg(parameters.min_time));
    lines << QStringLiteral("采样点间距：") + sampleSpacingText(parameters);
    lines << QStringLiteral("采样时间间隔：%1 分钟").arg(parameters.least_time);
    lines << QString();
    lines << QStringLiteral("三角形：共计 %1 个").arg(triangleCount);
    // The total is the sum of the two times, so 3 and 5 give "3+5 = 8秒".
    lines << QStringLiteral("分析时间：%1+%2 = %3秒")
                 .arg(parameters.ruby_time)
                 .arg(parameters.elapsedSeconds)
                 .arg(parameters.ruby_time + parameters.elapsedSeconds);

    const ColourTable& table = colourTableFor(parameters.colourSchemeFlag);
    const int top = topHourClass(parameters);
    // With top = 6 this gives "0-1小时" to "5-6小时", and the line below adds "6小时" in table[6], seven
    // lines in all.
    for (int hour = 0; hour < top; ++hour)
        block.legend.push_back({table[hour], QStringLiteral("%1-%2小时").arg(hour).arg(hour + 1)});
    block.legend.push_back({table[top], QStringLiteral("%1小时").arg(top)});
    return block;
}
