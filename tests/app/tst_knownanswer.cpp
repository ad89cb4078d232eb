// The whole calculation against a closed form: behind an endless east-west wall of height H a
// point at distance D north sees the sun while it stands above the plane through the point and
// the wall's top edge, that is for T = 2 acos(-tan(delta) tan(phi + beta)) / 15 hours with
// beta = atan(H / D).
#include "tests/app/wholeanalysis.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>

namespace
{

// Model units per metre: vertex() multiplies each metre coordinate by it, and the test divides a
// point's y by it to get back its distance D from the wall.
constexpr double unitsPerMetre = 40.0;
constexpr double wallHeight = 20.0;      // metres
constexpr double wallHalfLength = 900.0; // metres: far beyond any shadow edge in the window
constexpr double stripHalfWidth = 3.0;   // metres
// The strip runs north from 45 to 160 m, so D, and with it beta, covers a range of shadow lengths.
constexpr double stripNear = 45.0;       // metres north of the wall
constexpr double stripFar = 160.0;

QString vertex(double x, double y, double z)
{
    return QStringLiteral("%1 %2 %3")
        .arg(x * unitsPerMetre, 0, 'f', 3)
        .arg(y * unitsPerMetre, 0, 'f', 3)
        .arg(z * unitsPerMetre, 0, 'f', 3);
}

// The wall is two triangles in the plane y = 0, from x = -900 to 900 m and up to 20 m; the strip
// is two ground triangles written as SFACE. A QVERIFY failing here returns only from this helper.
void writeWallModel(const QString& path, double latitude, int season, int leastTime)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out << "wall and strip\n"
        << "CONFIG is_user_define_site true\n"
        << "CONFIG latitude " << latitude << "\nCONFIG longtitude 116\n"
        << "CONFIG season " << season << "\nCONFIG least_span 2\n"
        << "CONFIG least_time " << leastTime << "\nCONFIG min_angle 0\nCONFIG min_time 0\n";
    const double l = wallHalfLength;
    out << "FACE " << vertex(-l, 0, 0) << ' ' << vertex(l, 0, 0) << ' ' << vertex(l, 0, wallHeight)
        << ' ' << vertex(-l, 0, 0) << ' ' << vertex(l, 0, wallHeight) << ' '
        << vertex(-l, 0, wallHeight) << '\n';
    const double w = stripHalfWidth;
    out << "SFACE " << vertex(-w, stripNear, 0) << ' ' << vertex(w, stripNear, 0) << ' '
        << vertex(w, stripFar, 0) << ' ' << vertex(-w, stripNear, 0) << ' '
        << vertex(w, stripFar, 0) << ' ' << vertex(-w, stripFar, 0) << '\n';
}

// Hours of sun the closed form gives within the window.
double expectedHours(double latitudeDegrees, double declination, double distance, double startHour,
                     double endHour)
{
    const double beta = std::atan(wallHeight / distance);
    const double phi = latitudeDegrees * M_PI / 180;
    // Half the day of sun in hours, the hour angle in degrees over 15 degrees per hour. For 40 N
    // at the solstice and D = 160 m, beta is 7.1 degrees, -tan(delta) tan(47.1 deg) is 0.467, acos
    // gives 62.2 degrees, so 4.15 h; at D = 45 m it is 1.81 h. The clamp turns a product above 1
    // into no sun and one below -1 into the whole day.
    const double halfDay =
        std::acos(std::clamp(-std::tan(declination) * std::tan(phi + beta), -1.0, 1.0)) * 180 /
        M_PI / 15;
    // Sun time is clipped to the analysis window, e.g. 12 +/- 4.15 h within 9 to 15 gives 6 h; the
    // max with 0 keeps a window without overlap at zero.
    const double from = std::max(startHour, 12 - halfDay);
    const double to = std::min(endHour, 12 + halfDay);
    return std::max(0.0, to - from);
}

} // namespace

class TestKnownAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wallShadow_data();
    void wallShadow();
};

void TestKnownAnswer::wallShadow_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("season");
    QTest::addColumn<double>("declination");

    // Declinations in radians: the same solstice value at both latitudes, with 0 and 2 as the
    // season codes written into the model file.
    QTest::newRow("30 N winter solstice") << 30.0 << 0 << -0.40927970959267024;
    QTest::newRow("30 N great cold") << 30.0 << 2 << -0.3540109499461832;
    QTest::newRow("40 N winter solstice") << 40.0 << 0 << -0.40927970959267024;
    QTest::newRow("40 N great cold") << 40.0 << 2 << -0.3540109499461832;
}

void TestKnownAnswer::wallShadow()
{
    QFETCH(double, latitude);
    QFETCH(int, season);
    QFETCH(double, declination);

    constexpr int leastTime = 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wall.txt"));
    writeWallModel(path, latitude, season, leastTime);

    const WholeAnalysis analysis = analyseModelFile(path);
    QCOMPARE(analysis.status, Status::ok);
    const DaruziziParameters& parameters = analysis.parameters;

    // Each step stands for this many hours, so a point's steps times it compares with the closed
    // form in hours.
    const double stepHours =
        double(parameters.endHour - parameters.startHour) / parameters.sampleCount;
    int checked = 0;
    for (const SceneTriangle& triangle : analysis.store) {
        if (!triangle.analysed) continue;
        for (int i = 0; i < analysis.report.samplePointCounts[std::size_t(triangle.index)]; ++i) {
            const Point& p = triangle.points[i];
            const double distance = p.y / unitsPerMetre;
            const double expected = expectedHours(latitude, declination, distance,
                                                  parameters.startHour, parameters.endHour);
            const double hours = p.sunSteps * stepHours;
            // One step of slack, as a shadow edge inside a step may count it either way; 1e-9
            // absorbs rounding in the division.
            if (std::abs(hours - expected) > stepHours + 1e-9)
                QFAIL(qPrintable(QStringLiteral("point at %1 m north: %2 h, closed form %3 h")
                                     .arg(distance)
                                     .arg(hours)
                                     .arg(expected)));
            ++checked;
        }
    }
    // Guards against a pass that found no analysed points and so checked nothing.
    QVERIFY(checked > 100);
}

QTEST_MAIN(TestKnownAnswer)
#include "tst_knownanswer.moc"
