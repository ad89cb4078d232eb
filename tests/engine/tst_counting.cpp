/*
 * Checks the two sun-step counters on a three-triangle scene. countingScene builds the scene,
 * litPoint marks each point's sunlit steps, the data row picks which counter runs, and counts
 * reads every point's sunSteps back. Only triangle 0's points may change, and of those only the
 * corners of a sub-triangle with the requested tag; all others must keep the untouched marker.
 */
#include "engine/counting.h"

#include "engine/pointops.h"

#include <QtTest>

namespace
{

// Negative, so the expected rows can tell a skipped point from one counted as zero.
constexpr int untouched = -7;

// Runs are inclusive at both ends: {{0, 49}, {100, 189}} marks 50 + 90 = 140 steps, which is point
// 0's plain count.
Point litPoint(std::initializer_list<std::pair<int, int>> runs)
{
    Point p(0, 0, 0);
    p.sunSteps = untouched;
    for (const auto& [first, last] : runs)
        for (int k = first; k <= last; ++k)
            setStep(p, k);
    return p;
}

// Triangle 0: analysed and visible, points 0..3, sub-triangles (0,1,2) tagged 0, (1,3,2)
// tagged 1 and (0,2,3) retired. Triangle 1: analysed, not visible. Triangle 2: surroundings.
SceneStore countingScene()
{
    SceneStore store;
    for (int t = 0; t < 3; ++t) {
        const Point corner(float(t), 0, 0);
        store.emplace_back(t, t, t < 2, corner, corner, corner);
        SceneTriangle& triangle = store.back();
        triangle.visible = t != 1;
        triangle.points = {litPoint({{0, 49}, {100, 189}}), litPoint({{0, 9}}),
                           litPoint({{200, 479}}), litPoint({{0, 0}})};
        // Points 1 and 2 lie in both tagged sub-triangles and count in either pass; point 0 counts
        // only with tag 0, point 3 only with tag 1.
        triangle.subTriangles = {SubTriangle(0, 1, 2, 0), SubTriangle(1, 3, 2, 1),
                                 SubTriangle(0, 2, 3, -1)};
    }
    return store;
}

std::vector<int> counts(const SceneStore& store, int triangle)
{
    std::vector<int> result;
    for (const Point& p : store[std::size_t(triangle)].points)
        result.push_back(p.sunSteps);
    return result;
}

} // namespace

class TestCounting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsTaggedVertices_data();
    void countsTaggedVertices();
};

void TestCounting::countsTaggedVertices_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("minRun"); // 0: plain count
    QTest::addColumn<int>("steps");
    QTest::addColumn<std::vector<int>>("expected");

    const int u = untouched;
    QTest::newRow("all sunlit steps, first pass")
        << 0 << 0 << 480 << std::vector<int>{140, 10, 280, u};
    QTest::newRow("all sunlit steps, second pass")
        << 1 << 0 << 480 << std::vector<int>{u, 10, 280, 1};
    // 60 minutes required at 1-minute steps: the 50-step run no longer counts.
    QTest::newRow("runs of 60") << 0 << 60 << 480 << std::vector<int>{90, 0, 280, u};
    // Only steps 0..239 are counted here: point 2's run shrinks to 200..239, forty steps, short of
    // 60, so it drops to 0.
    QTest::newRow("runs of 60 within 240 steps") << 0 << 60 << 240 << std::vector<int>{90, 0, 0, u};
    QTest::newRow("runs of 1 are a plain count")
        << 1 << 1 << 480 << std::vector<int>{u, 10, 280, 1};
}

void TestCounting::countsTaggedVertices()
{
    QFETCH(int, tag);
    QFETCH(int, minRun);
    QFETCH(int, steps);
    QFETCH(std::vector<int>, expected);
    SceneStore store = countingScene();
    if (minRun == 0)
        countDaruzizi(store, tag);
    else
        countContinuousDaruzizi(store, minRun, steps, tag);
    QCOMPARE(counts(store, 0), expected);
    const std::vector<int> none(4, untouched);
    QCOMPARE(counts(store, 1), none); // never seen by the sun
    QCOMPARE(counts(store, 2), none); // surroundings
}

QTEST_GUILESS_MAIN(TestCounting)
#include "tst_counting.moc"
