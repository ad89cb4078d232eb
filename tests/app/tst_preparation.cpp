/*
 * Unit tests of the preparation that runs before an analysis: the model's distance and size
 * limits, the standard day's window and step count, the site's coordinates, and prepareAnalysis as
 * a whole with its sun-direction table. Settings come from the program's own model reader, fed a
 * temporary file of CONFIG lines, so derived fields are set as the program sets them. A
 * RecordingProgress captures the message titles, which the tests compare in order; the refusal
 * tests also demand exactly one message and an empty table.
 */
#include "app/preparation.h"
#include "model/modelreader.h"
#include "model/sitenames.h"
#include "model/status.h"

#include <QtTest>

#include <cmath>

namespace
{

// Keeps what the preparation tells the user, titles only, in order.
class RecordingProgress final : public Progress
{
public:
    QStringList messageTitles;
    void stage(const QString&, const QString&, int) override {}
    void advance(int) override {}
    void message(const QString& title, const QString&) override { messageTitles << title; }
};

// Titles compared with what message() receives: the far-model warning, the too-large refusal and
// the unknown-season warning respectively.
const QString distanceTitle = QStringLiteral("距离问题！");
const QString tooLargeTitle = QStringLiteral("计算范围太大错误！");
const QString seasonTitle = QStringLiteral("日照标准日设置错误！");

// Setting lines as the modelling plug-in writes them: a listed site (Beijing), the winter
// solstice, hourly steps; and 1 m spacing.
const QString siteAndDayLines = QStringLiteral("CONFIG is_user_define_site false\n"
                                               "CONFIG province 0\nCONFIG city 0\n"
                                               "CONFIG season 0\nCONFIG least_time 60\n");
// Kept apart from the site and day lines so that unusableModelsAreRefused can leave it out.
const QString spacingLine = QStringLiteral("CONFIG least_span 1\n");

// The settings as the program's own reader makes them of `lines`, derived fields included.
DaruziziParameters readSettings(const QString& lines)
{
    // Writes a header line and the given lines to a temporary file and reads it back with
    // readModelFile; qFatal ends the whole test run if either step fails.
    QTemporaryFile file;
    if (!file.open()) qFatal("cannot write a settings file");
    QTextStream(&file) << "DARUZIZI MODEL\n" << lines;
    file.close();
    DaruziziParameters parameters;
    SceneStore store;
    if (readModelFile(file.fileName(), parameters, store) != Status::ok)
        qFatal("the settings file was refused");
    return parameters;
}

// The plug-in's settings, then `extraLines`; a later line overrides an earlier one.
DaruziziParameters pluginSettings(const QString& extraLines = {})
{
    return readSettings(siteAndDayLines + spacingLine + extraLines);
}

// One analysed square of 20 x 20 units around (x, y, 0), as two triangles.
SceneStore squareAround(float x, float y, bool analysed = true)
{
    const Point a(x - 10, y - 10, 0, true), b(x + 10, y - 10, 0, true);
    const Point c(x + 10, y + 10, 0, true), d(x - 10, y + 10, 0, true);
    // Both triangles share the diagonal a to c, so the square spans 10 units each way from the
    // centre; around (40000.5, 0) the model centre stays 40000.5.
    return {SceneTriangle(0, 0, analysed, a, b, c), SceneTriangle(0, 1, analysed, a, c, d)};
}

// False at the first NaN or infinite coordinate of any direction; an empty table counts as finite.
bool allFinite(const SunDirectionTable& table)
{
    for (const Point& d : table)
        if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) return false;
    return true;
}

} // namespace

class TestPreparation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modelLimits_data();
    void modelLimits();
    void standardDay_data();
    void standardDay();
    void listedSiteGetsItsCoordinates();
    void userSiteKeepsItsCoordinates();
    void unknownListedSiteIsRefused_data();
    void unknownListedSiteIsRefused();
    void farModelWarnsAndCompletes();
    void sunTableFollowsSiteAndDay();
    void unknownSeasonUsesDefaultDeclination();
    void unusableModelsAreRefused_data();
    void unusableModelsAreRefused();
};

void TestPreparation::modelLimits_data()
{
    QTest::addColumn<float>("centreX");
    QTest::addColumn<float>("centreY");
    QTest::addColumn<float>("radius");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("titles");

    // The limits are on the centre's distance from the origin and on the radius: 40000 and 28000
    // pass, half a unit more does not. The third row puts 40000.5 on a 3-4-5 triangle, 24000.3 and
    // 32000.4, so the distance and not each axis is tested.
    QTest::newRow("centre at 40000") << 40000.0f << 0.0f << 100.0f << Status::ok << QStringList{};
    QTest::newRow("centre at 40000.5 warns")
        << 40000.5f << 0.0f << 100.0f << Status::ok << QStringList{distanceTitle};
    QTest::newRow("centre 40000.5 off both axes warns")
        << 24000.3f << 32000.4f << 100.0f << Status::ok << QStringList{distanceTitle};
    QTest::newRow("radius 28000 passes") << 0.0f << 0.0f << 28000.0f << Status::ok << QStringList{};
    QTest::newRow("radius 28000.5 refused")
        << 0.0f << 0.0f << 28000.5f << Status::modelTooLarge << QStringList{tooLargeTitle};
    // The distance warning comes first and does not stop the size check, so both titles appear, in
    // that order.
    QTest::newRow("far and too large: both messages")
        << 40000.5f << 0.0f << 28000.5f << Status::modelTooLarge
        << QStringList{distanceTitle, tooLargeTitle};
}

void TestPreparation::modelLimits()
{
    QFETCH(float, centreX);
    QFETCH(float, centreY);
    QFETCH(float, radius);
    QFETCH(int, status);
    QFETCH(QStringList, titles);

    DaruziziParameters parameters;
    parameters.modelCentre = Point(centreX, centreY, 0);
    parameters.modelRadius = radius;
    RecordingProgress progress;
    QCOMPARE(checkModelLimits(parameters, progress), status);
    QCOMPARE(progress.messageTitles, titles);
}

void TestPreparation::standardDay_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<int>("leastTime");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<float>("startHour");
    QTest::addColumn<float>("endHour");
    QTest::addColumn<bool>("seasonMessage");

    // The window is 9 to 15 at the winter solstice (season 0) and 8 to 16 for great cold; steps
    // are the window's minutes over least_time, truncated: 360 / 7 = 51.4 gives 51, 480 / 7 = 68.6
    // gives 68.
    QTest::newRow("winter solstice, 7 min") << 0 << 7 << Status::ok << 51 << 9.0f << 15.0f << false;
    QTest::newRow("great cold, 7 min") << 2 << 7 << Status::ok << 68 << 8.0f << 16.0f << false;
    QTest::newRow("winter solstice, whole window")
        << 0 << 360 << Status::ok << 1 << 9.0f << 15.0f << false;
    // An unknown season (-1 or 12) falls back to the 8 to 16 window with a message but still
    // succeeds: 480 / 1 = 480 and 480 / 30 = 16 steps.
    QTest::newRow("no season line") << -1 << 1 << Status::ok << 480 << 8.0f << 16.0f << true;
    QTest::newRow("other solar term") << 12 << 30 << Status::ok << 16 << 8.0f << 16.0f << true;
    // A least_time above the window's 360 minutes, or 0, is refused with noTimeStep and 0 steps,
    // yet the window is still set.
    QTest::newRow("interval longer than window")
        << 0 << 361 << Status::noTimeStep << 0 << 9.0f << 15.0f << false;
    QTest::newRow("no least_time line")
        << 2 << 0 << Status::noTimeStep << 0 << 8.0f << 16.0f << false;
}

void TestPreparation::standardDay()
{
    QFETCH(int, season);
    QFETCH(int, leastTime);
    QFETCH(int, status);
    QFETCH(int, sampleCount);
    QFETCH(float, startHour);
    QFETCH(float, endHour);
    QFETCH(bool, seasonMessage);

    DaruziziParameters parameters;
    parameters.season = season;
    parameters.least_time = leastTime;
    RecordingProgress progress;
    QCOMPARE(fixStandardDay(parameters, progress), status);
    QCOMPARE(parameters.sampleCount, sampleCount);
    QCOMPARE(parameters.startHour, startHour);
    QCOMPARE(parameters.endHour, endHour);
    // The season itself is left unchanged, even when it is unknown.
    QCOMPARE(parameters.season, season);
    QCOMPARE(progress.messageTitles.contains(seasonTitle), seasonMessage);
    // A refusal always tells the user why.
    QVERIFY(status == Status::ok || !progress.messageTitles.isEmpty());
}

void TestPreparation::listedSiteGetsItsCoordinates()
{
    DaruziziParameters parameters = pluginSettings(); // Beijing, about 39.9 N 116.4 E
    RecordingProgress progress;
    QCOMPARE(resolveSite(parameters, progress), Status::ok);
    QCOMPARE(parameters.siteName, buildSiteName(false, 0, 0));
    QVERIFY2(std::abs(parameters.latitude - 39.9f) < 0.5f,
             qPrintable(QString::number(parameters.latitude)));
    QVERIFY2(std::abs(parameters.longitude - 116.4f) < 0.5f,
             qPrintable(QString::number(parameters.longitude)));
    QVERIFY(progress.messageTitles.isEmpty());
}

void TestPreparation::userSiteKeepsItsCoordinates()
{
    // A user site bypasses the site table: its coordinates come through unchanged and its name is
    // the fixed user-site string.
    DaruziziParameters parameters = pluginSettings(QStringLiteral(
        "CONFIG is_user_define_site true\nCONFIG latitude -33.9\nCONFIG longtitude 151.2\n"));
    RecordingProgress progress;
    QCOMPARE(resolveSite(parameters, progress), Status::ok);
    QCOMPARE(parameters.siteName, QStringLiteral("自定义"));
    QCOMPARE(parameters.latitude, -33.9f);
    QCOMPARE(parameters.longitude, 151.2f);
}

void TestPreparation::unknownListedSiteIsRefused_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("city");

    // Each pair replaces the plug-in's province 0, city 0; none of the four resolves to a site.
    QTest::newRow("no site lines") << -1 << -1;
    QTest::newRow("empty slot") << 0 << 1;
    QTest::newRow("row past the table") << 34 << 0;
    QTest::newRow("slot past the row") << 2 << 8;
}

void TestPreparation::unknownListedSiteIsRefused()
{
    QFETCH(int, province);
    QFETCH(int, city);

    DaruziziParameters parameters = pluginSettings(
        QStringLiteral("CONFIG province %1\nCONFIG city %2\n").arg(province).arg(city));
    SunDirectionTable table;
    RecordingProgress progress;
    // The refusal comes with exactly one message and before any sun direction is written.
    QCOMPARE(prepareAnalysis(parameters, squareAround(0, 0), table, progress), Status::unknownSite);
    QCOMPARE(progress.messageTitles.size(), 1);
    QVERIFY(table.empty());
}

void TestPreparation::farModelWarnsAndCompletes()
{
    DaruziziParameters parameters = pluginSettings();
    SunDirectionTable table;
    RecordingProgress progress;
    // The centre comes from the store: the square around (40000.5, 0) puts it 0.5 past the 40000
    // limit, which warns but lets preparation finish with a full sun table.
    QCOMPARE(prepareAnalysis(parameters, squareAround(40000.5f, 0), table, progress), Status::ok);
    QCOMPARE(parameters.modelCentre.x, 40000.5f);
    QCOMPARE(progress.messageTitles, QStringList{distanceTitle});
    QCOMPARE(int(table.size()), parameters.sampleCount);
}

void TestPreparation::sunTableFollowsSiteAndDay()
{
    // Beijing on the winter solstice at hourly steps: the noon sun stands due south at about
    // 90 - 39.9 - 23.45 degrees.
    DaruziziParameters parameters = pluginSettings();
    SunDirectionTable table;
    RecordingProgress progress;
    QCOMPARE(prepareAnalysis(parameters, squareAround(0, 0), table, progress), Status::ok);
    // The solstice window of 9 to 15 at 60-minute steps gives 6 directions; index 3 must be solar
    // noon, due south (y negative, x near 0), at 26.65 degrees within 0.6.
    QCOMPARE(int(table.size()), 6);
    QVERIFY(allFinite(table));
    const Point& noon = table[3];
    // The z of a unit direction is the sine of its altitude.
    const double altitude = std::asin(double(noon.z)) * 180.0 / M_PI;
    QVERIFY2(std::abs(altitude - (90.0 - 39.9 - 23.45)) < 0.6,
             qPrintable(QString::number(altitude)));
    QVERIFY(noon.y < 0 && std::abs(noon.x) < 1e-3f);
}

void TestPreparation::unknownSeasonUsesDefaultDeclination()
{
    // A declination of -1 rad (-57.3 degrees) keeps Beijing's noon sun below the horizon.
    DaruziziParameters parameters = pluginSettings(QStringLiteral("CONFIG season -1\n"));
    SunDirectionTable table;
    RecordingProgress progress;
    QCOMPARE(prepareAnalysis(parameters, squareAround(0, 0), table, progress), Status::ok);
    QCOMPARE(progress.messageTitles, QStringList{seasonTitle});
    // The default 8 to 16 window gives 8 hourly directions, and index 4 falls at noon as index 3
    // does above; 90 - 39.9 - 57.3 is about -7.2 degrees, so z is negative while the values stay
    // finite.
    QCOMPARE(int(table.size()), 8);
    QVERIFY(allFinite(table));
    QVERIFY2(table[4].z < 0, qPrintable(QString::number(table[4].z)));
}

void TestPreparation::unusableModelsAreRefused_data()
{
    QTest::addColumn<bool>("withSpacing");
    QTest::addColumn<bool>("analysed");
    QTest::addColumn<int>("status");

    // A missing least_span line yields noSampleSpacing; a square of triangles marked not analysed
    // yields noAnalysedTriangle.
    QTest::newRow("no least_span line") << false << true << Status::noSampleSpacing;
    QTest::newRow("surroundings only") << true << false << Status::noAnalysedTriangle;
}

void TestPreparation::unusableModelsAreRefused()
{
    QFETCH(bool, withSpacing);
    QFETCH(bool, analysed);
    QFETCH(int, status);

    DaruziziParameters parameters =
        readSettings(withSpacing ? siteAndDayLines + spacingLine : siteAndDayLines);
    SunDirectionTable table;
    RecordingProgress progress;
    QCOMPARE(prepareAnalysis(parameters, squareAround(0, 0, analysed), table, progress), status);
    QCOMPARE(progress.messageTitles.size(), 1);
    QVERIFY(table.empty());
}

// Runs the tests without a QApplication object.
QTEST_APPLESS_MAIN(TestPreparation)
#include "tst_preparation.moc"
