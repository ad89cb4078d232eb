#include "viewer/textblock.h"

#include <QtTest>

namespace
{

DaruziziParameters namedCityWinter()
{
    DaruziziParameters parameters;
    parameters.siteName = QStringLiteral("北京");
    parameters.latitude = 39.9f;
    parameters.longitude = 116.4f;
    parameters.season = 0;
    parameters.min_angle = 1;
    parameters.min_time = 0;
    parameters.least_span = 1;
    parameters.least_time = 5;
    parameters.ruby_time = 3;
    parameters.elapsedSeconds = 40;
    return parameters;
}

int yOf(const std::vector<TextLine>& lines, const QString& start)
{
    for (const TextLine& line : lines)
        if (line.text.startsWith(start)) return line.y;
    return -1;
}

std::vector<TextLine> legendOf(const std::vector<TextLine>& lines)
{
    std::vector<TextLine> legend;
    for (const TextLine& line : lines)
        if (line.text.startsWith(QStringLiteral("■"))) legend.push_back(line);
    return legend;
}

} // namespace

class TestTextBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linePositions();
    void userSiteStartsWithLatitude();
    void legendPerStandardDay_data();
    void legendPerStandardDay();
    void requirementsAndNumbers();
};

void TestTextBlock::linePositions()
{
    const auto lines = buildTextBlock(namedCityWinter(), 1234);
    QCOMPARE(lines.front().text, QStringLiteral("城市：北京"));
    QCOMPARE(lines.front().y, 15);
    const int latitude = yOf(lines, QStringLiteral("纬度："));
    QCOMPARE(latitude, 30);
    QCOMPARE(yOf(lines, QStringLiteral("日照标准日：冬至")), latitude + 30);
    const int sweep = yOf(lines, QStringLiteral("扫掠角：无要求"));
    QCOMPARE(yOf(lines, QStringLiteral("连续日照：无要求")), sweep + 15);
    QCOMPARE(yOf(lines, QStringLiteral("三角形：共计 1234 个")), sweep + 75);
    QCOMPARE(legendOf(lines).front().y, sweep + 120);
    for (std::size_t i = 1; i < lines.size(); ++i)
        QVERIFY2(lines[i].y > lines[i - 1].y, qPrintable(lines[i].text));
}

void TestTextBlock::userSiteStartsWithLatitude()
{
    DaruziziParameters parameters = namedCityWinter();
    parameters.is_user_define_site = true;
    const auto lines = buildTextBlock(parameters, 1);
    QVERIFY(lines.front().text.startsWith(QStringLiteral("纬度：")));
    QCOMPARE(lines.front().y, 15);
    QCOMPARE(yOf(lines, QStringLiteral("城市：")), -1);
}

void TestTextBlock::legendPerStandardDay_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<int>("schemeFlag");
    QTest::addColumn<int>("legendLines");
    QTest::addColumn<QString>("dayLine");
    QTest::newRow("winter solstice") << 0 << 1 << 6 << QStringLiteral("日照标准日：冬至");
    QTest::newRow("great cold") << 2 << 1 << 8 << QStringLiteral("日照标准日：大寒");
    QTest::newRow("great cold, classic colours")
        << 2 << 0 << 8 << QStringLiteral("日照标准日：大寒");
    QTest::newRow("unknown day") << 1 << 1 << 8 << QString();
}

void TestTextBlock::legendPerStandardDay()
{
    QFETCH(int, season);
    QFETCH(int, schemeFlag);
    QFETCH(int, legendLines);
    QFETCH(QString, dayLine);
    DaruziziParameters parameters = namedCityWinter();
    parameters.season = season;
    parameters.colourSchemeFlag = static_cast<std::uint8_t>(schemeFlag);
    const auto lines = buildTextBlock(parameters, 1);
    const auto legend = legendOf(lines);
    QCOMPARE(int(legend.size()), legendLines);
    const ColourTable& colours = schemeFlag == 1 ? modernScheme : classicScheme;
    for (int hour = 0; hour < legendLines; ++hour) {
        QCOMPARE(legend[hour].text, QStringLiteral("■：%1-%2小时").arg(hour).arg(hour + 1));
        QCOMPARE(legend[hour].colour, colours[hour]);
    }
    QCOMPARE(legend.back().y - legend.front().y, 15 * (legendLines - 1));
    if (!dayLine.isEmpty())
        QVERIFY(yOf(lines, dayLine) > 0);
    else
        QCOMPARE(yOf(lines, QStringLiteral("日照标准日")), -1);
}

void TestTextBlock::requirementsAndNumbers()
{
    DaruziziParameters parameters = namedCityWinter();
    parameters.min_angle = 30;
    parameters.min_time = 120;
    const auto lines = buildTextBlock(parameters, 7);
    QVERIFY(yOf(lines, QStringLiteral("扫掠角：30 度")) > 0);
    QVERIFY(yOf(lines, QStringLiteral("连续日照：120 分钟")) > 0);
    // Floats read as typed, not as their nearest double (39.900001525878906).
    QVERIFY(yOf(lines, QStringLiteral("纬度：39.9")) > 0);
    QCOMPARE(lines[1].text, QStringLiteral("纬度：39.9"));
    QVERIFY(yOf(lines, QStringLiteral("经度：116.4")) > 0);
    QVERIFY(yOf(lines, QStringLiteral("采样点间距：0.5 米")) > 0);
    QVERIFY(yOf(lines, QStringLiteral("采样时间间隔：5 分钟")) > 0);
    QVERIFY(yOf(lines, QStringLiteral("分析时间：3+40 = 43秒")) > 0);
}

QTEST_APPLESS_MAIN(TestTextBlock)
#include "tst_textblock.moc"
