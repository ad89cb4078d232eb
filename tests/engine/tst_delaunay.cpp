/*
 * Tests the planar triangulation. circumcircle must put every corner at one distance from the
 * centre and inside its own bound, and must give level collinear corners a centre on their line.
 * triangulate must return nothing below three points, and on many layouts must match, triangle for
 * triangle and in order, the result built on a CavityScan. Every circle must be empty of points,
 * and triangles must come in non-decreasing centre x. ringPoints and latticePoints make layouts
 * where many triangles share one circle.
 */
#include "cavityscan.h"
#include "engine/delaunay.h"
#include "planepoints.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(PlanePoint)
Q_DECLARE_METATYPE(std::vector<PlanePoint>)

namespace
{

double squaredDistance(const PlanePoint& p, double u, double v)
{
    return (p.u - u) * (p.u - u) + (p.v - v) * (p.v - v);
}

// Points on a circle, with its centre: every triangle of the ring is co-circular.
std::vector<PlanePoint> ringPoints(int count)
{
    std::vector<PlanePoint> points{{0, 0}};
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        points.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
    }
    return sortedUnique(points);
}

// Rows of equilateral triangles: six points around each inner one share a circle.
std::vector<PlanePoint> latticePoints(int columns, int rows)
{
    std::vector<PlanePoint> points;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            points.push_back({i + (j % 2) * 0.5, j * std::sqrt(3.0) / 2});
    return sortedUnique(points);
}

} // namespace

class TestDelaunay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void circleThroughCorners_data();
    void circleThroughCorners();
    void flatCentre_data();
    void flatCentre();
    void tooFewPoints();
    void sameAsScan_data();
    void sameAsScan();
    void emptyCircles_data();
    void emptyCircles();
};

void TestDelaunay::circleThroughCorners_data()
{
    QTest::addColumn<PlanePoint>("p0");
    QTest::addColumn<PlanePoint>("p1");
    QTest::addColumn<PlanePoint>("p2");
    QTest::newRow("general") << PlanePoint{1, 1} << PlanePoint{4, 2} << PlanePoint{2, 5};
    QTest::newRow("first pair level") << PlanePoint{0, 0} << PlanePoint{4, 0} << PlanePoint{0, 3};
    // The same right triangle as the row before, reordered so the level pair comes second instead
    // of first; its centre is (2, 1.5), the middle of the hypotenuse.
    QTest::newRow("second pair level") << PlanePoint{0, 3} << PlanePoint{0, 0} << PlanePoint{4, 0};
    QTest::newRow("steep and shallow")
        << PlanePoint{0, 0} << PlanePoint{0.001, 50} << PlanePoint{60, 50.5};
    // Corners some 50 apart at a distance of 50000 from the origin.
    QTest::newRow("far from origin")
        << PlanePoint{40000, 30000} << PlanePoint{40040, 30010} << PlanePoint{40010, 30045};
}

void TestDelaunay::circleThroughCorners()
{
    QFETCH(PlanePoint, p0);
    QFETCH(PlanePoint, p1);
    QFETCH(PlanePoint, p2);
    const Circumcircle circle = circumcircle(p0, p1, p2);
    const double r0 = squaredDistance(p0, circle.cx, circle.cy);
    // A relative tolerance: each corner's squared distance may differ from p0's by a billionth of
    // it.
    QVERIFY(std::fabs(squaredDistance(p1, circle.cx, circle.cy) - r0) <= 1e-9 * r0);
    QVERIFY(std::fabs(squaredDistance(p2, circle.cx, circle.cy) - r0) <= 1e-9 * r0);
    // The allowance in the bound keeps the corners inside despite rounding.
    QVERIFY(circleContains(circle, p0));
    QVERIFY(circleContains(circle, p1));
    QVERIFY(circleContains(circle, p2));
}

void TestDelaunay::flatCentre_data()
{
    QTest::addColumn<PlanePoint>("p0");
    QTest::addColumn<PlanePoint>("p1");
    QTest::addColumn<PlanePoint>("p2");
    QTest::addColumn<double>("cx");
    // For three level points, the expected cx is the midpoint of a pair chosen by their order: 1,
    // 3, 9 gives (1 + 9) / 2 = 5; 9, 3, 1 gives (1 + 3) / 2 = 2; 3, 1, 9 gives (3 + 1) / 2 = 2.
    QTest::newRow("ascending spans first to last")
        << PlanePoint{1, 2} << PlanePoint{3, 2} << PlanePoint{9, 2} << 5.0;
    QTest::newRow("first largest spans last to middle")
        << PlanePoint{9, 2} << PlanePoint{3, 2} << PlanePoint{1, 2} << 2.0;
    QTest::newRow("otherwise first two")
        << PlanePoint{3, 2} << PlanePoint{1, 2} << PlanePoint{9, 2} << 2.0;
    // The heights differ by 5e-8 each way, under 2^-23 (about 1.19e-7), and the row expects the
    // points to be treated as level, with cx 5 as in the first row.
    QTest::newRow("level within 2^-23")
        << PlanePoint{1, 2} << PlanePoint{3, 2 + 5e-8} << PlanePoint{9, 2 - 5e-8} << 5.0;
}

void TestDelaunay::flatCentre()
{
    QFETCH(PlanePoint, p0);
    QFETCH(PlanePoint, p1);
    QFETCH(PlanePoint, p2);
    QFETCH(double, cx);
    const Circumcircle circle = circumcircle(p0, p1, p2);
    QCOMPARE(circle.cx, cx);
    QCOMPARE(circle.cy, p0.v);
    QVERIFY(circleContains(circle, p0));
}

void TestDelaunay::tooFewPoints()
{
    QVERIFY(triangulate({}).empty());
    QVERIFY(triangulate({{0, 0}, {1, 1}}).empty());
    const std::vector<PlaneTriangle> one = triangulate({{0, 0}, {1, 0}, {1, 1}});
    QCOMPARE(one.size(), std::size_t(1));
    // Only the index sum is checked, so the corners 0, 1, 2 may come in any order.
    QCOMPARE(one[0].a + one[0].b + one[0].c, 0 + 1 + 2);
}

void TestDelaunay::sameAsScan_data()
{
    QTest::addColumn<std::vector<PlanePoint>>("points");
    QTest::newRow("random few") << randomPoints(40, 7, 10, 10);
    QTest::newRow("random many") << randomPoints(3000, 11, 400, 300);
    QTest::newRow("random flat box") << randomPoints(800, 13, 1000, 1);
    QTest::newRow("square grid") << gridPoints(40, 30, 1);
    QTest::newRow("one grid row") << gridPoints(50, 1, 2);
    QTest::newRow("one grid column") << gridPoints(1, 50, 2);
    std::vector<PlanePoint> sloped;
    for (int i = 0; i < 40; ++i)
        sloped.push_back({double(i), 2.0 * i});
    // Collinear but not level: their circles are infinite and hold every later point.
    QTest::newRow("one sloped line") << sloped;
    std::vector<PlanePoint> columns = randomPoints(600, 19, 1, 50);
    for (PlanePoint& p : columns)
        p.u = std::floor(p.u * 12);
    QTest::newRow("random in a few columns") << sortedUnique(columns);
    QTest::newRow("triangle lattice") << latticePoints(30, 30);
    QTest::newRow("ring with centre") << ringPoints(24);
    QTest::newRow("sample mesh, right") << meshPlanePoints(Point(0, 1200, 0), 1600, 40);
    QTest::newRow("sample mesh, obtuse") << meshPlanePoints(Point(2300, 700, 0), 1000, 40);
    // Points packed within 1e-3 next to a coarse grid, so tiny and very large triangles meet in
    // one triangulation.
    std::vector<PlanePoint> clustered = randomPoints(200, 17, 1e-3, 1e-3);
    const std::vector<PlanePoint> far = gridPoints(10, 10, 100);
    clustered.insert(clustered.end(), far.begin(), far.end());
    QTest::newRow("cluster in a coarse grid") << sortedUnique(clustered);
}

void TestDelaunay::sameAsScan()
{
    QFETCH(std::vector<PlanePoint>, points);
    CavityScan scan;
    // The overload taking a CavityScan is the reference that the one-argument call is checked
    // against.
    const std::vector<PlaneTriangle> expected = triangulate(points, scan);
    const std::vector<PlaneTriangle> got = triangulate(points);
    QCOMPARE(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Corner order counts too: the same triangle with its corners listed differently fails.
        if (got[i].a != expected[i].a || got[i].b != expected[i].b || got[i].c != expected[i].c)
            QFAIL(qPrintable(QString("triangle %1 is (%2 %3 %4), the scan gives (%5 %6 %7)")
                                 .arg(i)
                                 .arg(got[i].a)
                                 .arg(got[i].b)
                                 .arg(got[i].c)
                                 .arg(expected[i].a)
                                 .arg(expected[i].b)
                                 .arg(expected[i].c)));
    }
}

void TestDelaunay::emptyCircles_data()
{
    QTest::addColumn<std::vector<PlanePoint>>("points");
    QTest::newRow("random") << randomPoints(500, 5, 100, 80);
    QTest::newRow("square grid") << gridPoints(12, 9, 3);
}

void TestDelaunay::emptyCircles()
{
    QFETCH(std::vector<PlanePoint>, points);
    const std::vector<PlaneTriangle> triangles = triangulate(points);
    QVERIFY(!triangles.empty());
    // Starts below any finite centre, so the first triangle always passes the order check.
    double previousCx = -HUGE_VAL;
    for (const PlaneTriangle& t : triangles) {
        const Circumcircle circle = circumcircle(points[t.a], points[t.b], points[t.c]);
        QVERIFY(circle.cx >= previousCx);
        previousCx = circle.cx;
        // Dividing the 1.000001 allowance out of the bound recovers the squared radius; every
        // point, corners included, must lie no nearer than that, within a relative billionth.
        const double radius2 = circle.bound / 1.000001;
        for (const PlanePoint& p : points)
            QVERIFY(squaredDistance(p, circle.cx, circle.cy) >= radius2 * (1 - 1e-9));
    }
}

QTEST_APPLESS_MAIN(TestDelaunay)
#include "tst_delaunay.moc"
