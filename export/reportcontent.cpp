/*
 * Supplies the content that the PDF report and its pictures share. That is the five view
 * directions and captions, the file names of their pictures, the sixteen strings of the parameter
 * table, and the header lines and logo read from the program folder. The order of reportViews()
 * ties picture i to view i and to report page i + 1.
 */
#include "export/reportcontent.h"

#include "export/vendor.h"
#include "model/settingtexts.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

std::vector<ReportView> reportViews()
{
    // 0.57735 is about 1/√3, so the axonometric directions have unit length like the axis-aligned
    // ones.
    const float axis = 0.57735f;
    return {
        {QStringLiteral("南立面图"), Point(0, -1, 0)},
        {QStringLiteral("东立面图"), Point(1, 0, 0)},
        {QStringLiteral("西立面图"), Point(-1, 0, 0)},
        {QStringLiteral("东南轴测"), Point(axis, -axis, axis)},
        {QStringLiteral("西南轴测"), Point(-axis, -axis, axis)},
    };
}

QStringList reportPicturePaths(const QString& folder)
{
    QStringList paths;
    // Files are named by position only, so view 0 is "0.png".
    for (size_t view = 0; view < reportViews().size(); ++view)
        paths << QStringLiteral("%1/%2.png").arg(folder).arg(view);
    return paths;
}

QString reportImageFolder(const QString& programDir)
{
    return programDir + QStringLiteral("/img");
}

QStringList reportParameterCells(const DaruziziParameters& parameters)
{
    const QString degrees = QStringLiteral("%1 度");
    const QString minutes = QStringLiteral("%1 分钟");
    // Only seasons 0 and 2 have a name; any other value gives an empty cell.
    const QString season = parameters.season == 0   ? QStringLiteral("冬至")
                           : parameters.season == 2 ? QStringLiteral("大寒")
                                                    : QString();
    return {
        QStringLiteral("城市："),
        parameters.is_user_define_site ? QStringLiteral("自定义经纬度") : parameters.siteName,
        QStringLiteral("纬度："),
        degrees.arg(decimalText(parameters.latitude)),
        QStringLiteral("经度："),
        degrees.arg(decimalText(parameters.longitude)),
        QStringLiteral("节气："),
        season,
        QStringLiteral("扫掠角："),
        sweepAngleText(parameters),
        QStringLiteral("连续日照"),
        parameters.min_time != 0 ? minutes.arg(parameters.min_time) : QStringLiteral("无要求"),
        QStringLiteral("细分距离："),
        sampleSpacingText(parameters),
        QStringLiteral("细分时间"),
        minutes.arg(parameters.least_time),
    };
}

QStringList reportHeaderLines(const QString& programDir)
{
    QFile file(QDir(programDir).filePath(QStringLiteral("company.cfg")));
    // A file that cannot be opened falls back to the vendor's three lines; a file that opens but
    // is short gives empty lines for the missing ones.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("Helioran开发组"), QString::fromLatin1(vendorWebAddress),
                QStringLiteral("手机：") + QString::fromLatin1(vendorMobile)};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    for (int line = 0; line < 3; ++line)
        lines << in.readLine();
    return lines;
}

QString reportLogoPath(const QString& programDir)
{
    for (const char* name : {"logo.png", "company.png"}) {
        const QString path = QDir(programDir).filePath(QString::fromLatin1(name));
        // A file counts as the logo only when it opens for reading, and "logo.png" is tried before
        // "company.png".
        if (QFile(path).open(QIODevice::ReadOnly)) return path;
    }
    return QString();
}
