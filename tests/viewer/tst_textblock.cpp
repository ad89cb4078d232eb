/*
 * Checks buildTextBlock, which turns DaruziziParameters and a triangle count into settings lines
 * and a colour legend. The fixture's Beijing settings fix the expected text: the city or the
 * latitude first, then the standard day, the requirements, the spacing and the timing, then a
 * blank line and the totals. Legend rows are one per hour band plus a row for all day, coloured
 * from modernScheme or classicScheme by colourSchemeFlag.
 */
#include "viewer/textblock.h"

#include "tests/siteparameters.h"

#include <QtTest>

class TestTextBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsInOrder();
    void userSiteStartsWithLatitude();
    void legendPerStandardDay_data();
    void legendPerStandardDay();
    void requirementsAndNumbers();
};

void TestTextBlock::settingsInOrder()
{
    // The 1234 triangles appear in the second-to-last line, after the empty separator line.
    const TextBlock block = buildTextBlock(fixture::beijingSettings(0), 1234);
    QCOMPARE(block.settings, (QStringList{"城市：北京", "纬度：39.9", "经度：116.4",
                                          "日照标准日：冬至", "扫掠角：1 度", "连续日照：无要求",
                                          "采样点间距：1 米", "采样时间间隔：5 分钟", "",
                                          "三角形：共计 1234 个", "分析时间：3+40 = 43秒"}));
}

void TestTextBlock::userSiteStartsWithLatitude()
{
    DaruziziParameters parameters = fixture::beijingSettings(0);
    // A user-defined site drops the city line, so the latitude moves to the front.
    parameters.is_user_define_site = true;
    const TextBlock block = buildTextBlock(parameters, 1);
    QVERIFY(block.settings.front().startsWith(QStringLiteral("纬度：")));
    QVERIFY(block.settings.filter(QStringLiteral("城市：")).isEmpty());
}

void TestTextBlock::legendPerStandardDay_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<float>("startHour");
    QTest::addColumn<int>("schemeFlag");
    QTest::addColumn<QString>("dayLine");
    QTest::addColumn<QStringList>("legend");
    // Six hour bands plus the all-day class make seven legend lines.
    const QStringList sixHours = {"0-1小时", "1-2小时", "2-3小时", "3-4小时",
                                  "4-5小时", "5-6小时", "6小时"};
    const QStringList eightHours = {"0-1小时", "1-2小时", "2-3小时", "3-4小时", "4-5小时",
                                    "5-6小时", "6-7小时", "7-8小时", "8小时"};
    // The last line is the class of surfaces sunlit all day, which the view draws too.
    QTest::newRow("winter solstice") << 0 << 9.0f << 1 << "日照标准日：冬至" << sixHours;
    QTest::newRow("winter solstice, classic colours")
        << 0 << 9.0f << 0 << "日照标准日：冬至" << sixHours;
    QTest::newRow("great cold") << 2 << 8.0f << 1 << "日照标准日：大寒" << eightHours;
    QTest::newRow("great cold, classic colours")
        << 2 << 8.0f << 0 << "日照标准日：大寒" << eightHours;
    // Season 1 has no day name, so no standard-day line appears, yet the legend still follows the
    // 8-to-16 hours.
    QTest::newRow("unknown day") << 1 << 8.0f << 1 << "" << eightHours;
}

void TestTextBlock::legendPerStandardDay()
{
    QFETCH(int, season);
    QFETCH(float, startHour);
    QFETCH(int, schemeFlag);
    QFETCH(QString, dayLine);
    QFETCH(QStringList, legend);
    DaruziziParameters parameters = fixture::beijingSettings(0);
    parameters.season = season;
    parameters.startHour = startHour;
    // endHour mirrors startHour about noon: 9 gives 15 (six hours, seven lines) and 8 gives 16
    // (eight hours, nine lines).
    parameters.endHour = 24 - startHour;
    // Flag 1 picks modernScheme, and the other value tested, 0, picks classicScheme.
    parameters.colourSchemeFlag = static_cast<std::uint8_t>(schemeFlag);
    const TextBlock block = buildTextBlock(parameters, 1);
    QCOMPARE(int(block.legend.size()), int(legend.size()));
    const ColourTable& colours = schemeFlag == 1 ? modernScheme : classicScheme;
    for (int hour = 0; hour < int(legend.size()); ++hour) {
        QCOMPARE(block.legend[hour].text, legend[hour]);
        // Legend row k must use colour k of the chosen table.
        QCOMPARE(block.legend[hour].colour, colours[hour]);
        // No two lines share a colour.
        for (int other = 0; other < hour; ++other)
            QVERIFY(block.legend[hour].colour != block.legend[other].colour);
    }
    if (!dayLine.isEmpty())
        QVERIFY(block.settings.contains(dayLine));
    else
        QVERIFY(block.settings.filter(QStringLiteral("日照标准日")).isEmpty());
}

void TestTextBlock::requirementsAndNumbers()
{
    DaruziziParameters parameters = fixture::beijingSettings(0);
    // Non-zero values replace the "no requirement" wording with numbers and units.
    parameters.min_angle = 30;
    parameters.min_time = 120;
    parameters.least_span = 0.5f;
    // Seven triangles are passed; the lines checked below do not contain the count.
    const QStringList lines = buildTextBlock(parameters, 7).settings;
    QVERIFY(lines.contains(QStringLiteral("扫掠角：30 度")));
    QVERIFY(lines.contains(QStringLiteral("连续日照：120 分钟")));
    // Floats read as typed, not as their nearest double (39.900001525878906).
    QVERIFY(lines.contains(QStringLiteral("纬度：39.9")));
    QVERIFY(lines.contains(QStringLiteral("经度：116.4")));
    QVERIFY(lines.contains(QStringLiteral("采样点间距：0.5 米")));
    QVERIFY(lines.contains(QStringLiteral("采样时间间隔：5 分钟")));
    QVERIFY(lines.contains(QStringLiteral("分析时间：3+40 = 43秒")));

    parameters.min_angle = 0; // no "min_angle" line at all
    // Zero gives the "no requirement" wording, in place of the fixture's "1 degree".
    QVERIFY(buildTextBlock(parameters, 7).settings.contains(QStringLiteral("扫掠角：无要求")));
}

QTEST_APPLESS_MAIN(TestTextBlock)
#include "tst_textblock.moc"
