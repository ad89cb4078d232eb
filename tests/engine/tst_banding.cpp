/*
 * Checks the banding step, which splits a triangle's sample mesh so that each live sub-triangle
 * lies within one band of sun-step values. A point's band value is its sunSteps times bands over
 * the sample count, and commonBand finds the band holding all three vertices of a sub-triangle.
 * edgeBandCrossings is checked for where it adds points along one edge and how it reuses them.
 * cutIntoBands is checked for band areas and exact coverage, and for leaving alone sub-triangles
 * that need no cut, have a NaN vertex or are retired.
 */
#include "engine/banding.h"

#include "latticemesh.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace
{

// With 480 steps each of the 8 bands spans 60 steps; with 360 steps each spans 45.
constexpr int bands = 8;

DaruziziParameters withSteps(int steps)
{
    DaruziziParameters parameters;
    parameters.sampleCount = steps;
    return parameters;
}

float bandValueOf(const Point& p, int steps)
{
    return float(p.sunSteps * bands) / float(steps);
}

Point withSunSteps(float x, float y, int sunSteps)
{
    Point p(x, y, 0);
    p.sunSteps = sunSteps;
    return p;
}

// The band [j - 1, j] holding all three vertices, or -1 when there is none.
int commonBand(const SceneTriangle& triangle, const SubTriangle& sub, int steps)
{
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const int vertex : {sub.a, sub.b, sub.c}) {
        const float value = bandValueOf(triangle.points[std::size_t(vertex)], steps);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // A value exactly on a boundary counts in the band below. Values 0.5, 1, 1 give j = 1 and low
    // 0.5 >= 0, so band 1; values 0.5, 1.5 give j = 2 but low 0.5 < 1, so -1.
    const int j = int(std::ceil(high));
    return low >= float(j - 1) ? j : -1;
}

} // namespace

class TestBanding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edgeBandCrossings_data();
    void edgeBandCrossings();
    void cutsAlongBoundaries();
    void tilesEveryTriangle_data();
    void tilesEveryTriangle();
    void leavesOthersAlone();
};

void TestBanding::edgeBandCrossings_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QList<float>>("positions"); // fraction of the way from start to end

    // At 480 steps, 30 and 150 are band values 0.5 and 2.5, crossing 1 a quarter of the way along
    // and 2 at three quarters.
    QTest::newRow("rising across two boundaries")
        << 480 << 30 << 150 << QList<float>{1, 2} << QList<float>{0.25f, 0.75f};
    QTest::newRow("falling across two boundaries")
        << 480 << 150 << 30 << QList<float>{2, 1} << QList<float>{0.25f, 0.75f};
    // A start on a whole value (60 steps is 1) yields a crossing at the start itself, while an end
    // on one, as in "ending on a boundary", yields none.
    QTest::newRow("whole start value repeats the start")
        << 480 << 60 << 150 << QList<float>{1, 2} << QList<float>{0, 2 / 3.0f};
    QTest::newRow("whole start value, falling")
        << 480 << 120 << 30 << QList<float>{2, 1} << QList<float>{0, 2 / 3.0f};
    QTest::newRow("ending on a boundary") << 480 << 30 << 60 << QList<float>{} << QList<float>{};
    QTest::newRow("within one band") << 480 << 70 << 110 << QList<float>{} << QList<float>{};
    QTest::newRow("360 steps: 45 per band")
        << 360 << 0 << 90 << QList<float>{0, 1} << QList<float>{0, 0.5f};
}

void TestBanding::edgeBandCrossings()
{
    QFETCH(int, steps);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<float>, values);
    QFETCH(QList<float>, positions);
    const Point start = withSunSteps(0, 0, from);
    const Point end = withSunSteps(12, 6, to);
    const int firstNewIndex = 10;
    // The boundary starts with one entry, so new crossings are read from index 1 on; new points
    // are numbered from firstNewIndex.
    std::vector<BoundaryEntry> boundary{{7, 3}};
    std::vector<Point> newPoints;
    ::edgeBandCrossings(bands, steps, start, end, firstNewIndex, boundary, newPoints);

    QCOMPARE(boundary.size(), std::size_t(values.size() + 1));
    QCOMPARE(newPoints.size(), std::size_t(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const BoundaryEntry& entry = boundary[std::size_t(i) + 1];
        QCOMPARE(entry.value, values[i]);
        QCOMPARE(entry.index, firstNewIndex + i);
        const Point& p = newPoints[std::size_t(i)];
        // A crossing at fraction t lies at t times (12, 6), since the edge runs from the origin to
        // (12, 6).
        QVERIFY(std::fabs(p.x - 12 * positions[i]) < 1e-5f &&
                std::fabs(p.y - 6 * positions[i]) < 1e-5f);
        QCOMPARE(bandValueOf(p, steps), values[i]);
    }
    // A crossing met again is found, not added twice.
    ::edgeBandCrossings(bands, steps, start, end, firstNewIndex, boundary, newPoints);
    QCOMPARE(newPoints.size(), std::size_t(values.size()));
    // The repeat call appends boundary entries again, but they carry the indices of the points
    // made by the first call.
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(boundary[std::size_t(values.size() + 1 + i)].index, firstNewIndex + i);
}

// Values 0.5, 2.5, 2.5 over a triangle of area 8: the band areas follow from the linear
// change of the value, 1/16, 1/2 and 7/16 of the whole.
void TestBanding::cutsAlongBoundaries()
{
    SceneStore store;
    store.emplace_back(0, 0, true, Point(0, 0, 0), Point(4, 0, 0), Point(0, 4, 0));
    SceneTriangle& triangle = store[0];
    triangle.visible = true;
    const int steps[3] = {30, 150, 150};
    for (int i = 0; i < 3; ++i)
        triangle.points[std::size_t(i)].sunSteps = steps[i];
    triangle.subTriangles.emplace_back(0, 1, 2);
    cutIntoBands(store, withSteps(480));

    QVERIFY(isRetired(triangle.subTriangles[0]));
    double bandArea[bands + 1] = {};
    // Index 0 is the retired original, so the pieces are counted from 1, and each must lie in one
    // band.
    for (std::size_t s = 1; s < triangle.subTriangles.size(); ++s) {
        const SubTriangle& sub = triangle.subTriangles[s];
        QCOMPARE(sub.pass, 0);
        const int band = commonBand(triangle, sub, 480);
        QVERIFY(band >= 0);
        bandArea[band] += fixture::triangleArea(triangle.points[std::size_t(sub.a)],
                                                triangle.points[std::size_t(sub.b)],
                                                triangle.points[std::size_t(sub.c)]);
    }
    // The value is 0.5 + 0.5 (x + y), so the boundaries x + y = 1 and x + y = 3 cut off areas 0.5
    // and 4.5. Bands 1, 2 and 3 therefore get 0.5, 4 and 3.5.
    const double expected[bands + 1] = {0, 0.5, 4, 3.5};
    for (int j = 0; j <= bands; ++j)
        QVERIFY2(std::fabs(bandArea[j] - expected[j]) < 1e-5,
                 qPrintable(QString("band %1: %2").arg(j).arg(bandArea[j])));
}

void TestBanding::tilesEveryTriangle_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stride"); // step counts are multiples of it
    QTest::addColumn<int>("seed");

    // Strides of 60 at 480 steps and 45 at 360 put every point on a whole band value; 60 at 360
    // gives values in steps of 4/3.
    QTest::newRow("480, any counts") << 480 << 1 << 7;
    QTest::newRow("480, whole band values") << 480 << 60 << 3;
    QTest::newRow("360, whole band values") << 360 << 45 << 5;
    QTest::newRow("360, whole hours") << 360 << 60 << 11;
}

// After banding every live sub-triangle lies within one band and together they still cover
// each triangle exactly, also where whole band values make repeated outline points.
void TestBanding::tilesEveryTriangle()
{
    QFETCH(int, steps);
    QFETCH(int, stride);
    QFETCH(int, seed);
    SceneStore store;
    store.emplace_back(0, 0, true, Point(0, 0, 0), Point(30, 0, 0), Point(0, 20, 10));
    store.emplace_back(0, 1, true, Point(5, 5, 5), Point(-20, 15, 0), Point(10, 30, 0));
    unsigned state = unsigned(seed);
    for (SceneTriangle& triangle : store) {
        triangle.visible = true;
        // A lattice of n = 7 gives 36 points and 49 sub-triangles per triangle.
        fixture::latticeMesh(triangle, 7);
        for (Point& p : triangle.points) {
            state = state * 1103515245u + 12345u; // a fixed sequence, the same everywhere
            // Counts run from 0 to steps in multiples of stride, for example 0, 60, ..., 480 for
            // stride 60.
            p.sunSteps = int((state >> 8) % unsigned(steps / stride + 1)) * stride;
        }
    }
    cutIntoBands(store, withSteps(steps));

    for (const SceneTriangle& triangle : store) {
        const double whole =
            fixture::triangleArea(triangle.corner0, triangle.corner1, triangle.corner2);
        QVERIFY2(std::fabs(fixture::liveArea(triangle) - whole) < 1e-4 * whole,
                 qPrintable(QString("%1 of %2").arg(fixture::liveArea(triangle)).arg(whole)));
        for (const SubTriangle& sub : triangle.subTriangles)
            if (!isRetired(sub)) QVERIFY(commonBand(triangle, sub, steps) >= 0);
    }
}

void TestBanding::leavesOthersAlone()
{
    SceneStore store;
    store.emplace_back(0, 0, true, Point(0, 0, 0), Point(4, 0, 0), Point(0, 4, 0));
    SceneTriangle& triangle = store[0];
    // Points 3 and 4 have 470 steps, a band value near 7.8, so the second and third sub-triangles
    // span several bands and stay whole only because they are skipped.
    triangle.points.push_back(withSunSteps(std::numeric_limits<float>::quiet_NaN(), 1, 470));
    triangle.points.push_back(withSunSteps(2, 2, 470));
    // 59 steps is a band value of about 0.98, just below the first boundary at 60, so the first
    // sub-triangle needs no cut.
    triangle.points[1].sunSteps = 59;
    triangle.subTriangles = {SubTriangle(0, 1, 2),      // one band
                             SubTriangle(0, 3, 2),      // a vertex that is not a number
                             SubTriangle(0, 4, 2, -1)}; // retired
    // The copy is compared afterwards: no points or sub-triangles added, and no pass changed, so
    // none was retired.
    const SceneStore before = store;
    cutIntoBands(store, withSteps(480));
    QCOMPARE(store[0].points.size(), before[0].points.size());
    QCOMPARE(store[0].subTriangles.size(), before[0].subTriangles.size());
    for (std::size_t s = 0; s < 3; ++s)
        QCOMPARE(store[0].subTriangles[s].pass, before[0].subTriangles[s].pass);
}

QTEST_GUILESS_MAIN(TestBanding)
#include "tst_banding.moc"
