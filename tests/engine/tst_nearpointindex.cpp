/*
 * Checks that NearPointIndex::findOrAppend returns the same index as the linear findOrAppendNear
 * for every point. The lists cover dense crowds, coordinates near 40000 where float spacing is
 * coarse, NaN, infinities and huge values, and points on both sides of a bucket border. Both start
 * from the same two points and must end with the same length.
 */
#include "engine/nearpointindex.h"
#include "engine/pointops.h"
#include "planepoints.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(std::vector<Point>)

namespace
{

// Points a fraction of the tolerance apart, around bucket borders and far from the origin.
std::vector<Point> crowdedPoints(std::uint32_t seed, float origin)
{
    Lcg random(seed);
    std::vector<Point> points;
    for (int i = 0; i < 3000; ++i) {
        // Each coordinate lies within 0.01 of origin, so 3000 points fill a cube 0.02 on a side.
        const auto coordinate = [&] { return origin + float(random.next() * 0.02 - 0.01); };
        // Separate statements fix the order of the three draws; the arguments of one call are
        // evaluated in an unspecified order.
        const float x = coordinate();
        const float y = coordinate();
        points.emplace_back(x, y, coordinate());
    }
    return points;
}

} // namespace

class TestNearPointIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsLinearSearch_data();
    void sameAsLinearSearch();
};

void TestNearPointIndex::sameAsLinearSearch_data()
{
    QTest::addColumn<std::vector<Point>>("points");
    QTest::newRow("crowded at the origin") << crowdedPoints(3, 0);
    // Near 40000, floats are spaced about 0.0039 apart, so points that are close here fall on a
    // coarse grid of values.
    QTest::newRow("crowded far away") << crowdedPoints(5, 40000.004f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("not finite and huge")
        << std::vector<Point>{{nan, 0, 0},   {nan, 0, 0},   {inf, 0, 0},     {inf, 0, 0},
                              {3e12f, 1, 1}, {3e12f, 1, 1}, {0.0005f, 0, 0}, {0, 0, 0}};
    QTest::newRow("both sides of a bucket border")
        << std::vector<Point>{{0.0039f, 0, 0},
                              {0.0041f, 0, 0},
                              {-0.0004f, 0, 0},
                              {0.0003f, 0, 0},
                              {0.0048f, 0.0009f, -0.0009f}};
}

void TestNearPointIndex::sameAsLinearSearch()
{
    QFETCH(std::vector<Point>, points);
    std::vector<Point> linear{Point(0, 0, 0), Point(0.004f, 0, 0)};
    std::vector<Point> indexed = linear;
    NearPointIndex index(indexed);
    for (const Point& p : points) {
        const int expected = findOrAppendNear(linear, p);
        QCOMPARE(index.findOrAppend(indexed, p), expected);
    }
    QCOMPARE(indexed.size(), linear.size());
}

QTEST_APPLESS_MAIN(TestNearPointIndex)
#include "tst_nearpointindex.moc"
