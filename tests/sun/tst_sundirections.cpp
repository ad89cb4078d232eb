/*
 * Checks the sun-direction helpers: declinationForTerm, latitudeRadians and buildSunDirections.
 * Season codes are solar terms counted from the winter solstice (0), so 2 is the great cold.
 * buildSunDirections fills a SunDirectionTable with one unit vector per step, taken at start + i *
 * (end - start) / count, so 6 steps from 9 to 15 fall on each hour from 9 to 14. In the vectors x
 * points east, y north and z up, which the noon and morning checks below bear out.
 */
#include "sun/sundirections.h"

#include <QtTest>

#include <cmath>

namespace
{

// Double-precision pi for the reference values.
constexpr double pi = 3.141592653589793;

// Formats a point for failure messages.
QString describe(const Point& p)
{
    return QStringLiteral("(%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z);
}

} // namespace

class TestSunDirections : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void declinationTable();
    void latitudeConversion_data();
    void latitudeConversion();
    void referenceDirections_data();
    void referenceDirections();
    void directionsStayFiniteUnitVectors_data();
    void directionsStayFiniteUnitVectors();
    void sunCulminatesNorthOfSouthernSite();
    void nonPositiveCountGivesEmptyTable();
    void seasonOutsideTableUsesMinusOneRadian();
};

void TestSunDirections::declinationTable()
{
    // Degrees and arc-minutes of the 24 solar terms, from the winter solstice on.
    const int degreesMinutes[24][2] = {
        {-23, 27}, {-22, 35}, {-20, 17}, {-16, 27}, {-11, 33}, {-5, 57},  {0, -40},  {5, 47},
        {11, 16},  {16, 20},  {20, 2},   {22, 35},  {23, 27},  {22, 40},  {20, 14},  {16, 21},
        {11, 22},  {5, 59},   {0, 13},   {-5, 58},  {-11, 29}, {-16, 21}, {-20, 11}, {-22, 31},
    };
    for (int code = 0; code < 24; ++code) {
        const int degrees = degreesMinutes[code][0];
        const int minutes = degreesMinutes[code][1];
        // The sign may sit in either field because term 6 is {0, -40}: a zero degree value cannot
        // carry it.
        const double sign = degrees < 0 || minutes < 0 ? -1.0 : 1.0;
        // For {-23, 27} this is -(23 + 27/60) = -23.45 degrees, about -0.40928 rad.
        const double expected = sign * (std::abs(degrees) + std::abs(minutes) / 60.0) * pi / 180.0;
        QVERIFY2(std::abs(declinationForTerm(code) - expected) < 1e-12,
                 qPrintable(QStringLiteral("term %1").arg(code)));
    }
    // Codes outside 0 to 23 give -1.0 instead of a declination.
    QCOMPARE(declinationForTerm(-1), -1.0);
    QCOMPARE(declinationForTerm(24), -1.0);
}

void TestSunDirections::latitudeConversion_data()
{
    QTest::addColumn<float>("degrees");
    QTest::newRow("equator") << 0.0f;
    QTest::newRow("30 N") << 30.0f;
    QTest::newRow("40 S") << -40.0f;
    QTest::newRow("pole") << 90.0f;
}

void TestSunDirections::latitudeConversion()
{
    QFETCH(float, degrees);
    const double radians = latitudeRadians(degrees);
    // Single precision and a pi short in its seventh decimal: close to, not equal to, exact.
    QVERIFY2(std::abs(radians - degrees * pi / 180) <= 1e-6 * (1 + std::abs(radians)),
             qPrintable(QString::number(radians, 'g', 17)));
    // Negating the latitude must negate the result exactly.
    QCOMPARE(latitudeRadians(-degrees), -radians);
}

void TestSunDirections::referenceDirections_data()
{
    QTest::addColumn<float>("latitude");
    QTest::addColumn<int>("season");
    QTest::addColumn<double>("startHour");
    QTest::addColumn<double>("endHour");
    QTest::addColumn<QList<double>>("expected"); // x, y, z per step

    // Step 3 is 12:00 and has x near 0; the morning steps have x > 0 and the afternoon steps
    // mirror them with x < 0. y stays negative because the sun stands south at 30 N in winter.
    QTest::newRow("30 N winter solstice, 9 to 15, 6 steps")
        << 30.0f << 0 << 9.0 << 15.0
        << QList<double>{0.6487,  -0.6690, 0.3628, 0.4587,  -0.7419, 0.4891,
                         0.2374,  -0.7877, 0.5685, -0.0002, -0.8033, 0.5955,
                         -0.2374, -0.7877, 0.5685, -0.4587, -0.7419, 0.4891};
    // 4 steps of 2 hours fall at 8, 10, 12 and 14, so step 2 is noon.
    QTest::newRow("40 N great cold, 8 to 16, 4 steps")
        << 40.0f << 2 << 8.0 << 16.0
        << QList<double>{0.8123,  -0.5670, 0.1364, 0.4690,  -0.7877, 0.3994,
                         -0.0001, -0.8685, 0.4957, -0.4690, -0.7877, 0.3994};
}

void TestSunDirections::referenceDirections()
{
    QFETCH(float, latitude);
    QFETCH(int, season);
    QFETCH(double, startHour);
    QFETCH(double, endHour);
    QFETCH(QList<double>, expected);

    SunDirectionTable table;
    // The step count comes from the expected list, three numbers per step.
    const int n = static_cast<int>(expected.size() / 3);
    buildSunDirections(table, latitudeRadians(latitude), season, n, startHour, endHour);
    QCOMPARE(int(table.size()), n);
    for (int i = 0; i < n; ++i) {
        const Point& d = table[std::size_t(i)];
        // Each component may be off by at most 1e-4.
        const bool near = std::abs(d.x - expected[3 * i]) < 1e-4 &&
                          std::abs(d.y - expected[3 * i + 1]) < 1e-4 &&
                          std::abs(d.z - expected[3 * i + 2]) < 1e-4;
        QVERIFY2(near, qPrintable(QStringLiteral("step %1: %2").arg(i).arg(describe(d))));
    }
}

void TestSunDirections::directionsStayFiniteUnitVectors_data()
{
    QTest::addColumn<float>("latitude");
    QTest::addColumn<int>("season");

    // South of the declination the sun culminates due north and rounding pushes the azimuth
    // cosine below -1.
    QTest::newRow("40 S winter solstice") << -40.0f << 0;
    QTest::newRow("5 S winter solstice") << -5.0f << 0;
    QTest::newRow("5 S great cold") << -5.0f << 2;
    QTest::newRow("on the declination") << -23.45f << 0;
    QTest::newRow("equator") << 0.0f << 0;
    // At 80 N on the winter solstice the sun stays below the horizon all day, and the vectors must
    // still be finite and of unit length.
    QTest::newRow("polar night 80 N") << 80.0f << 0;
    QTest::newRow("89.9 S") << -89.9f << 2;
}

void TestSunDirections::directionsStayFiniteUnitVectors()
{
    QFETCH(float, latitude);
    QFETCH(int, season);

    SunDirectionTable table;
    // 480 steps over 8 hours is one per minute.
    buildSunDirections(table, latitudeRadians(latitude), season, 480, 8.0, 16.0);
    QCOMPARE(int(table.size()), 480);
    for (const Point& d : table) {
        QVERIFY2(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z),
                 qPrintable(describe(d)));
        // The length is summed in double so float rounding in the sum does not blur the 1e-5
        // check.
        const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
        QVERIFY2(std::abs(length - 1.0) < 1e-5, qPrintable(describe(d)));
    }
}

void TestSunDirections::sunCulminatesNorthOfSouthernSite()
{
    // At 40 S on the winter solstice the noon sun stands north at 90 - (40 - 23.45) degrees.
    SunDirectionTable table;
    buildSunDirections(table, latitudeRadians(-40.0f), 0, 2, 10.0, 14.0);
    const Point& noon = table[1];
    // 90 - (40 - 23.45) = 73.45 degrees.
    const double altitude = (90.0 - (40.0 - (23.0 + 27.0 / 60.0))) * pi / 180.0;
    // A positive y with x near 0 means due north.
    QVERIFY2(noon.y > 0 && std::abs(noon.x) < 1e-3, qPrintable(describe(noon)));
    QVERIFY2(std::abs(noon.z - std::sin(altitude)) < 1e-4, qPrintable(describe(noon)));
    QVERIFY2(table[0].x > 0, "the morning sun stands east");
}

void TestSunDirections::nonPositiveCountGivesEmptyTable()
{
    // The table is pre-filled to show that a count of zero or less clears it rather than leaving
    // old entries.
    SunDirectionTable table(3, Point(1, 0, 0));
    buildSunDirections(table, latitudeRadians(30.0f), 0, 0, 9.0, 15.0);
    QVERIFY(table.empty());
    table.assign(3, Point(1, 0, 0));
    buildSunDirections(table, latitudeRadians(30.0f), 0, -6, 9.0, 15.0);
    QVERIFY(table.empty());
}

void TestSunDirections::seasonOutsideTableUsesMinusOneRadian()
{
    // With a declination of -1 rad the noon altitude at 30 N is 90 degrees - (30 degrees + 1 rad).
    SunDirectionTable table;
    buildSunDirections(table, latitudeRadians(30.0f), -1, 4, 8.0, 16.0);
    QCOMPARE(int(table.size()), 4);
    // 90 - 30 - 57.2958 = 2.7042 degrees, whose sine is about 0.0472.
    const double noonAltitude = pi / 2 - (30.0 * pi / 180.0 + 1.0);
    QVERIFY2(std::abs(table[2].z - std::sin(noonAltitude)) < 1e-4, qPrintable(describe(table[2])));
    // A negative y is south, as at a northern site with the sun south of it.
    QVERIFY2(table[2].y < 0, "the noon sun stands south");
}

QTEST_APPLESS_MAIN(TestSunDirections)
#include "tst_sundirections.moc"
