#include "engine/refinement.h"

#include "latticemesh.h"

#include <QtTest>

namespace
{

DaruziziParameters withSteps(int steps)
{
    DaruziziParameters parameters;
    parameters.sampleCount = steps;
    return parameters;
}

// One analysed triangle whose corners carry the given step counts, meshed by itself.
SceneStore oneSubTriangle(int a, int b, int c)
{
    SceneStore store;
    store.emplace_back(0, 0, true, Point(0, 0, 0), Point(4, 0, 0), Point(0, 4, 0));
    SceneTriangle& triangle = store[0];
    triangle.visible = true;
    const int steps[3] = {a, b, c};
    for (int i = 0; i < 3; ++i)
        triangle.points[std::size_t(i)].sunSteps = steps[i];
    triangle.subTriangles.emplace_back(0, 1, 2);
    return store;
}

double signedArea(const SceneTriangle& triangle, const SubTriangle& sub)
{
    const Point& a = triangle.points[std::size_t(sub.a)];
    const Point& b = triangle.points[std::size_t(sub.b)];
    const Point& c = triangle.points[std::size_t(sub.c)];
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

} // namespace

class TestRefinement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsWhereBandsDiffer_data();
    void splitsWhereBandsDiffer();
    void neighboursShareMidpoints();
};

void TestRefinement::splitsWhereBandsDiffer_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<bool>("split");

    // A band is 60 steps of 480, and 45 steps of 360.
    QTest::newRow("480: 59 59 59") << 480 << 59 << 59 << 59 << false;
    QTest::newRow("480: 0 30 59") << 480 << 0 << 30 << 59 << false;
    QTest::newRow("480: 59 59 60") << 480 << 59 << 59 << 60 << true;
    QTest::newRow("480: 479 480 420") << 480 << 479 << 480 << 420 << true;
    QTest::newRow("360: 44 44 45") << 360 << 44 << 44 << 45 << true;
    QTest::newRow("360: 45 60 89") << 360 << 45 << 60 << 89 << false;
    QTest::newRow("360: 59 60 61, one band at 480") << 360 << 59 << 60 << 61 << false;
    QTest::newRow("no steps at all") << 0 << 0 << 10 << 20 << false;
}

void TestRefinement::splitsWhereBandsDiffer()
{
    QFETCH(int, steps);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(bool, split);
    SceneStore store = oneSubTriangle(a, b, c);
    refineMixedSubTriangles(store, withSteps(steps));
    const SceneTriangle& triangle = store[0];
    if (!split) {
        QCOMPARE(triangle.subTriangles.size(), std::size_t(1));
        QCOMPARE(triangle.subTriangles[0].pass, 0);
        QCOMPARE(triangle.points.size(), std::size_t(3));
        return;
    }
    QVERIFY(isRetired(triangle.subTriangles[0]));
    QCOMPARE(triangle.points.size(), std::size_t(6));
    QCOMPARE(triangle.subTriangles.size(), std::size_t(5));
    for (std::size_t i = 3; i < 6; ++i) {
        const Point& p = triangle.points[i];
        QCOMPARE(p.lastStep, -1);
        QCOMPARE(p.sunSteps, 0);
        QVERIFY(!p.exactTest);
    }
    // The pieces keep the winding and tile the split one; only the middle one, which holds
    // exactly the new points, waits for the second pass.
    QCOMPARE(fixture::liveArea(triangle), 8.0);
    int secondPass = 0;
    for (std::size_t s = 1; s < 5; ++s) {
        const SubTriangle& sub = triangle.subTriangles[s];
        QVERIFY(signedArea(triangle, sub) > 0);
        if (sub.pass == 1) {
            ++secondPass;
            QVERIFY(sub.a >= 3 && sub.b >= 3 && sub.c >= 3);
        } else {
            QCOMPARE(sub.pass, 0);
        }
    }
    QCOMPARE(secondPass, 1);
}

void TestRefinement::neighboursShareMidpoints()
{
    // A triangle meshed as a lattice of 2; two points in another band split the three
    // sub-triangles that touch them, which share edges.
    SceneStore store;
    store.emplace_back(0, 0, true, Point(0, 0, 0), Point(2, 0, 0), Point(0, 2, 0));
    SceneTriangle& triangle = store[0];
    triangle.visible = true;
    fixture::latticeMesh(triangle, 2); // (0,3,4) (3,5,4) (3,1,5) (4,5,2)
    triangle.points[1].sunSteps = 480;
    triangle.points[3].sunSteps = 480;
    refineMixedSubTriangles(store, withSteps(480));

    // (0,3,4), (3,5,4) and (3,1,5) each touch a point of another band; (4,5,2) does not.
    std::vector<int> retired;
    for (std::size_t s = 0; s < 4; ++s)
        if (isRetired(triangle.subTriangles[s])) retired.push_back(int(s));
    QCOMPARE(retired, (std::vector<int>{0, 1, 2}));
    // Three split sub-triangles have 9 edge midpoints, two edges (3-4 and 3-5) shared.
    QCOMPARE(triangle.points.size(), std::size_t(6 + 7));
    for (std::size_t i = 0; i < triangle.points.size(); ++i)
        for (std::size_t j = i + 1; j < triangle.points.size(); ++j)
            QVERIFY(triangle.points[i].x != triangle.points[j].x ||
                    triangle.points[i].y != triangle.points[j].y);
    QCOMPARE(fixture::liveArea(triangle), 2.0);
}

QTEST_GUILESS_MAIN(TestRefinement)
#include "tst_refinement.moc"
