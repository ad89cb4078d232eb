#include "viewer/textblock.h"

// Six significant digits: a float shown in shortest double form would read 39.900001525878906.
static QString decimal(float value)
{
    return QString::number(double(value), 'g', 6);
}

std::vector<TextLine> buildTextBlock(const DaruziziParameters& parameters, int triangleCount)
{
    std::vector<TextLine> lines;
    const auto add = [&lines](int y, const QString& text, Rgb colour = {0, 0, 0}) {
        lines.push_back({y, text, colour});
    };

    int a = 15;
    if (!parameters.is_user_define_site) {
        add(15, QStringLiteral("城市：") + parameters.siteName);
        a = 30;
    }
    add(a, QStringLiteral("纬度：%1").arg(decimal(parameters.latitude)));
    add(a + 15, QStringLiteral("经度：%1").arg(decimal(parameters.longitude)));

    int e = a + 30;
    if (parameters.season == 0) {
        add(e, QStringLiteral("日照标准日：冬至"));
        e += 15;
    }
    if (parameters.season == 2) {
        add(e, QStringLiteral("日照标准日：大寒"));
        e += 15;
    }
    add(e, parameters.min_angle == 1.0f
               ? QStringLiteral("扫掠角：无要求")
               : QStringLiteral("扫掠角：%1 度").arg(decimal(parameters.min_angle)));
    add(e + 15, parameters.min_time == 0
                    ? QStringLiteral("连续日照：无要求")
                    : QStringLiteral("连续日照：%1 分钟").arg(parameters.min_time));
    add(e + 30, QStringLiteral("采样点间距：%1 米").arg(decimal(parameters.least_span * 0.5f)));
    add(e + 45, QStringLiteral("采样时间间隔：%1 分钟").arg(parameters.least_time));
    add(e + 75, QStringLiteral("三角形：共计 %1 个").arg(triangleCount));
    add(e + 90, QStringLiteral("分析时间：%1+%2 = %3秒")
                    .arg(parameters.ruby_time)
                    .arg(parameters.elapsedSeconds)
                    .arg(parameters.ruby_time + parameters.elapsedSeconds));

    const ColourTable& table = colourTableFor(parameters.colourSchemeFlag);
    const int legendLines = parameters.season == 0 ? 6 : 8;
    for (int hour = 0; hour < legendLines; ++hour)
        add(e + 120 + 15 * hour, QStringLiteral("■：%1-%2小时").arg(hour).arg(hour + 1),
            table[hour]);
    return lines;
}
