/*
 * Checks the point helpers with Qt Test: the points made between two others, normals and angles,
 * lookup in point lists by nearness or exact match, and counting sunshine runs in a point's step
 * bits. Each data-driven slot has a _data method that adds rows and a body that fetches them.
 * findNear checks the plain search and the find-or-append variant against the same expected index.
 * countRuns is checked against countAll when every run counts.
 */
#include "engine/pointops.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Lets QTest columns and QFETCH carry Point values.
Q_DECLARE_METATYPE(Point)

namespace
{

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Sets the step bits of each inclusive range, so {{0, 4}, {10, 29}} sets 5 + 20 = 25 bits on a
// point at the origin.
Point withRuns(std::initializer_list<std::pair<int, int>> runs)
{
    Point p(0, 0, 0);
    for (const auto& [first, last] : runs)
        for (int k = first; k <= last; ++k)
            setStep(p, k);
    return p;
}

// Gives a point with every kind of state (flag, last step, sun count, step 3), so a test can show
// what a new point leaves behind.
Point flaggedAndLit(float x, float y, float z)
{
    Point p(x, y, z, true);
    p.lastStep = 12;
    p.sunSteps = 40;
    setStep(p, 3);
    return p;
}

} // namespace

class TestPointOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPointsCarryNoState();
    void normalAndAngle();
    void findNear_data();
    void findNear();
    void findOrAppendExact();
    void countRuns_data();
    void countRuns();
};

// Points made between others are fresh sample points: no flag, no history, no sunshine.
void TestPointOps::newPointsCarryNoState()
{
    const Point p = flaggedAndLit(0, 2, 4);
    const Point q = flaggedAndLit(2, 6, -4);
    // Midpoint of (0,2,4) and (2,6,-4) is (1,4,0); a quarter of the way gives (0+0.5, 2+1, 4-2) =
    // (0.5,3,2).
    const Point made[] = {midpoint(p, q), lerpPoint(p, q, 0.25f)};
    const Point expected[] = {Point(1, 4, 0), Point(0.5f, 3, 2)};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(made[i].x, expected[i].x);
        QCOMPARE(made[i].y, expected[i].y);
        QCOMPARE(made[i].z, expected[i].z);
        QVERIFY(!made[i].exactTest);
        QCOMPARE(made[i].lastStep, -1);
        QCOMPARE(made[i].sunSteps, 0);
        QVERIFY(!hasStep(made[i], 3));
    }
}

void TestPointOps::normalAndAngle()
{
    // The edges (3,0,0) and (0,2,0) cross to (0,0,6), which is +z once scaled; swapping the last
    // two corners flips it, and three points on one line give no normal.
    const Point n = unitNormal(Point(1, 1, 5), Point(4, 1, 5), Point(1, 3, 5));
    QCOMPARE(n.z, 1.0f);
    QCOMPARE(n.x, 0.0f);
    QCOMPARE(unitNormal(Point(1, 1, 5), Point(1, 3, 5), Point(4, 1, 5)).z, -1.0f);
    QVERIFY(isInvalid(unitNormal(Point(0, 0, 0), Point(1, 1, 1), Point(2, 2, 2))));
    // Lengths do not matter, only the angle: 60 degrees here.
    QVERIFY(std::fabs(cosAngle(Point(0, 0, 7), Point(std::sqrt(3.0f), 0, 1)) - 0.5f) < 1e-6f);
    QVERIFY(isInvalid(Point(0, notANumber, 0)));
    // Huge but finite coordinates still count as valid.
    QVERIFY(!isInvalid(Point(0, 1e30f, -1e30f)));
}

void TestPointOps::findNear_data()
{
    QTest::addColumn<Point>("probe");
    QTest::addColumn<int>("index");
    QTest::newRow("exact") << Point(1, 2, 3) << 1;
    // These two rows bracket the tolerance: 0.0009 off in every coordinate is still found, 0.002
    // off in one is not.
    QTest::newRow("0.0009 off everywhere") << Point(1.0009f, 1.9991f, 3.0009f) << 1;
    QTest::newRow("0.002 off in one coordinate") << Point(1, 2, 3.002f) << -1;
    // The probe is 0.0005 from both list[2] and list[3], and the lower index wins.
    QTest::newRow("first of two near ones") << Point(5, 5, 5.0005f) << 2;
    QTest::newRow("not a number") << Point(notANumber, 2, 3) << -1;
}

void TestPointOps::findNear()
{
    QFETCH(Point, probe);
    QFETCH(int, index);
    std::vector<Point> list{Point(0, 0, 0), Point(1, 2, 3), Point(5, 5, 5), Point(5, 5, 5.001f)};
    QCOMPARE(::findNear(list, probe), index);
    const std::size_t before = list.size();
    const int found = findOrAppendNear(list, probe);
    // On a miss the point is appended, so the result is the old size.
    QCOMPARE(found, index >= 0 ? index : int(before));
    QCOMPARE(list.size(), before + (index >= 0 ? 0 : 1));
}

void TestPointOps::findOrAppendExact()
{
    std::vector<Point> list;
    // Results here start at 1: the first point added to an empty list gives 1, and finding it
    // again gives 1 again.
    QCOMPARE(::findOrAppendExact(list, Point(1, 2, 3)), 1);
    QCOMPARE(::findOrAppendExact(list, Point(1, 2, 3)), 1);
    // Exact matching treats 0.0001 off as a different point.
    QCOMPARE(::findOrAppendExact(list, Point(1, 2, 3.0001f)), 2);
    QCOMPARE(list.size(), std::size_t(2));
    // Not-a-number never equals itself, so such a point is never found again.
    QCOMPARE(::findOrAppendExact(list, Point(notANumber, 0, 0)), 3);
    QCOMPARE(::findOrAppendExact(list, Point(notANumber, 0, 0)), 4);
}

void TestPointOps::countRuns_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<int>("minRun");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");

    const Point twoRuns = withRuns({{0, 4}, {10, 29}});
    // Only the 20-step run reaches 10 steps; the 5-step run is dropped.
    QTest::newRow("runs of 10") << twoRuns << 10 << 60 << 20;
    QTest::newRow("runs of 5") << twoRuns << 5 << 60 << 25;
    QTest::newRow("runs of 1 count everything") << twoRuns << 1 << 60 << 25;
    QTest::newRow("runs of 0 count everything") << twoRuns << 0 << 60 << 25;
    // Only steps 0 to 19 are counted, so the second run shrinks to 10 and the total is 5 + 10 =
    // 15.
    QTest::newRow("steps cut a run") << twoRuns << 5 << 20 << 15;
    QTest::newRow("no steps") << twoRuns << 1 << 0 << 0;
    const Point atTheEnd = withRuns({{50, 59}});
    // A run that reaches the last counted step still counts when it is long enough.
    QTest::newRow("open run of 10, 10 needed") << atTheEnd << 10 << 60 << 10;
    QTest::newRow("open run of 10, 11 needed") << atTheEnd << 11 << 60 << 0;
    const Point lastStep = withRuns({{400, 479}});
    QTest::newRow("up to step 479") << lastStep << 80 << 480 << 80;
    // Steps beyond the stored bits add nothing to the count.
    QTest::newRow("more steps than bits") << lastStep << 80 << 1000 << 80;
}

void TestPointOps::countRuns()
{
    QFETCH(Point, point);
    QFETCH(int, minRun);
    QFETCH(int, steps);
    QFETCH(int, expected);
    ::countRuns(point, minRun, steps);
    QCOMPARE(point.sunSteps, expected);
    // With every run counted and all bits below `steps`, the plain count agrees.
    if (minRun <= 1 && steps >= Point::maxSteps) {
        const int runs = point.sunSteps;
        countAll(point);
        QCOMPARE(point.sunSteps, runs);
    }
}

QTEST_GUILESS_MAIN(TestPointOps)
#include "tst_pointops.moc"
