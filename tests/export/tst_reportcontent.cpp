/*
 * Tests the helpers that supply the report's text and paths. reportParameterCells turns the
 * parameters into sixteen strings, a label and a text for each of eight rows. reportHeaderLines
 * reads three header lines from company.cfg or falls back to defaults. reportLogoPath chooses
 * which logo file to use. reportImageFolder and reportPicturePaths lay out one picture path per
 * view.
 */
#include "export/reportcontent.h"
#include "tests/export/reportparameters.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace
{

bool writeText(const QString& path, const QByteArray& utf8)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(utf8) == utf8.size();
}

} // namespace

class TestReportContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parameterCells_data();
    void parameterCells();
    void headerLines_data();
    void headerLines();
    void logoPath_data();
    void logoPath();
    void imagePaths();
};

void TestReportContent::parameterCells_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    // An empty field leaves the reportParameters values unchanged, so these rows check the shared
    // defaults.
    QTest::newRow("listed site") << "" << QVariant() << 1 << "城市："
                                 << "北京";
    QTest::newRow("user-defined site") << "is_user_define_site" << QVariant(true) << 1 << "城市："
                                       << "自定义经纬度";
    QTest::newRow("latitude") << "" << QVariant() << 2 << "纬度："
                              << "39.9 度";
    QTest::newRow("latitude to six digits") << "latitude" << QVariant(31.2304f) << 2 << "纬度："
                                            << "31.2304 度";
    QTest::newRow("longitude") << "" << QVariant() << 3 << "经度："
                               << "116.4 度";
    QTest::newRow("winter solstice") << "" << QVariant() << 4 << "节气："
                                     << "冬至";
    QTest::newRow("great cold") << "season" << QVariant(2) << 4 << "节气："
                                << "大寒";
    // A season value the reader has no name for gives an empty text rather than a failure.
    QTest::newRow("unknown season") << "season" << QVariant(1) << 4 << "节气："
                                    << "";
    QTest::newRow("sweep angle") << "" << QVariant() << 5 << "扫掠角："
                                 << "15 度";
    // The reader raises a smaller angle to 1 degree, and the passes apply that degree.
    QTest::newRow("least sweep angle") << "min_angle" << QVariant(1.0f) << 5 << "扫掠角："
                                       << "1 度";
    // An angle of 0 prints the no-requirement text in place of a number, as does a continuous time
    // of 0.
    QTest::newRow("no sweep angle line") << "min_angle" << QVariant(0.0f) << 5 << "扫掠角："
                                         << "无要求";
    QTest::newRow("continuous sunshine") << "" << QVariant() << 6 << "连续日照"
                                         << "60 分钟";
    QTest::newRow("no continuity required") << "min_time" << QVariant(0) << 6 << "连续日照"
                                            << "无要求";
    QTest::newRow("sample spacing") << "" << QVariant() << 7 << "细分距离："
                                    << "1.5 米";
    QTest::newRow("time step") << "" << QVariant() << 8 << "细分时间"
                               << "5 分钟";
}

void TestReportContent::parameterCells()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, text);

    DaruziziParameters parameters = reportParameters();
    if (field == "is_user_define_site")
        parameters.is_user_define_site = value.toBool();
    else if (field == "latitude")
        parameters.latitude = value.toFloat();
    else if (field == "season")
        parameters.season = value.toInt();
    else if (field == "min_time")
        parameters.min_time = value.toInt();
    else if (field == "min_angle")
        parameters.min_angle = value.toFloat();

    // Sixteen strings, a label and a text for each of eight rows.
    const QStringList cells = reportParameterCells(parameters);
    QCOMPARE(cells.size(), 16);
    // Row numbers start at 1: row 5 is label cells[8] and text cells[9].
    QCOMPARE(cells[2 * (row - 1)], label);
    QCOMPARE(cells[2 * (row - 1) + 1], text);
}

void TestReportContent::headerLines_data()
{
    QTest::addColumn<QByteArray>("companyFile");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line") << QByteArray("日照设计院\n") << QStringList{"日照设计院", "", ""};
    QTest::newRow("only the first three lines count")
        << QByteArray("甲\r\n乙\r\n丙\r\n丁\r\n") << QStringList{"甲", "乙", "丙"};
}

void TestReportContent::headerLines()
{
    QFETCH(QByteArray, companyFile);
    QFETCH(QStringList, lines);

    QTemporaryDir program;
    // With no company.cfg in the folder, the three default lines are used.
    const QStringList defaults = reportHeaderLines(program.path());
    QCOMPARE(defaults.size(), 3);
    QCOMPARE(defaults[0], QStringLiteral("Helioran开发组"));
    // Only the start of the third default line is fixed.
    QVERIFY(defaults[2].startsWith(QStringLiteral("手机：")));

    QVERIFY(writeText(program.filePath("company.cfg"), companyFile));
    // Carriage returns are stripped, short files are padded with empty strings to three lines, and
    // lines after the third are ignored.
    QCOMPARE(reportHeaderLines(program.path()), lines);
}

void TestReportContent::logoPath_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("no logo") << QStringList() << "";
    QTest::newRow("company logo") << QStringList{"company.png"} << "company.png";
    // logo.png wins when both files exist, whatever the order they were created in.
    QTest::newRow("both logos") << QStringList{"company.png", "logo.png"} << "logo.png";
}

void TestReportContent::logoPath()
{
    QFETCH(QStringList, present);
    QFETCH(QString, chosen);

    QTemporaryDir program;
    for (const QString& name : present)
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(program.filePath(name)));
    // With no logo file the result is an empty QString, not a path.
    QCOMPARE(reportLogoPath(program.path()),
             chosen.isEmpty() ? QString() : program.filePath(chosen));
}

void TestReportContent::imagePaths()
{
    // The folder is made from the given program folder by adding img.
    const QStringList paths = reportPicturePaths(reportImageFolder("/opt/sun"));
    QCOMPARE(paths.size(), static_cast<qsizetype>(reportViews().size()));
    for (qsizetype view = 0; view < paths.size(); ++view)
        QCOMPARE(paths[view], QStringLiteral("/opt/sun/img/%1.png").arg(view));
}

QTEST_GUILESS_MAIN(TestReportContent)
#include "tst_reportcontent.moc"
