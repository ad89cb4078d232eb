/*
 * Tests runWorkerPass and daruziziWorker, which evaluate sun steps for the lattice points of
 * analysed triangles against per-step buffers, a sun direction table and an OcclusionScene.
 * Results land in each Point as step bits, read through hasStep and setStep, and in lastStep.
 * Scenes come from courtyard, a yard and wall shadowed by a free-standing wall under 14 sun
 * directions, or from lonelyTriangle, one ground triangle whose buffer is repeated for every step.
 * The cases check that results do not depend on worker count and that worker w of n takes steps w,
 * w + n and so on. They also check that a grazing sun is skipped, that a pass touches only
 * sub-triangles tagged with its number, and that progress climbs strictly from the first value to
 * the last.
 */
#include "engine/workerpass.h"

#include "engine/pointops.h"
#include "model/units.h"

#include "itembufferfixture.h"
#include "latticemesh.h"

#include <QtTest>

#include <cmath>
#include <mutex>

namespace
{

// The lock lets advance be called from several workers at once while the values are kept in
// arrival order.
class RecordingProgress : public Progress
{
public:
    void stage(const QString&, const QString&, int) override {}
    void advance(int value) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        values.push_back(value);
    }
    void message(const QString&, const QString&) override {}

    std::mutex mutex;
    std::vector<int> values;
};

// For example, sunAt(0, 30) gives (0, -0.866, 0.5): pointing south and up at 30 degrees.
Point sunAt(double azimuthDegrees, double elevationDegrees)
{
    // Azimuth from south towards west; x east, y north, z up.
    const double azimuth = azimuthDegrees * M_PI / 180;
    const double elevation = elevationDegrees * M_PI / 180;
    return Point(float(-std::sin(azimuth) * std::cos(elevation)),
                 float(-std::cos(azimuth) * std::cos(elevation)), float(std::sin(elevation)));
}

void addTriangle(SceneStore& store, int face, bool analysed, const Point& a, const Point& b,
                 const Point& c)
{
    // The new triangle's index is its position in the store, and each corner is copied with the
    // extra Point flag set true.
    const int index = int(store.size());
    store.emplace_back(face, index, analysed, Point(a.x, a.y, a.z, true),
                       Point(b.x, b.y, b.z, true), Point(c.x, c.y, c.z, true));
}

// An analysed yard (face 0) and an analysed south-facing wall (face 2) behind a free-standing
// wall that casts shadow across both (face 1), under a winter day's sun.
struct Courtyard {
    SceneStore store;
    DaruziziParameters parameters;
    // Holds one sun direction per step, parallel to buffers.
    SunDirectionTable sun;
    RenderDataList buffers;
};

Courtyard courtyard()
{
    Courtyard scene;
    SceneStore& store = scene.store;
    addTriangle(store, 0, true, Point(-10, -10, 0), Point(10, -10, 0), Point(10, 10, 0));
    addTriangle(store, 0, true, Point(-10, -10, 0), Point(10, 10, 0), Point(-10, 10, 0));
    // The shading wall lies in the plane y = -3, is 8 wide and 5 tall, and is not analysed, so it
    // gets no lattice points.
    addTriangle(store, 1, false, Point(-4, -3, 0), Point(4, -3, 0), Point(4, -3, 5));
    addTriangle(store, 1, false, Point(-4, -3, 0), Point(4, -3, 5), Point(-4, -3, 5));
    addTriangle(store, 2, true, Point(-8, 10, 0), Point(8, 10, 0), Point(8, 10, 6));
    addTriangle(store, 2, true, Point(-8, 10, 0), Point(8, 10, 6), Point(-8, 10, 6));
    for (SceneTriangle& triangle : store) {
        triangle.visible = true;
        // Only analysed triangles get a lattice, here of size 12.
        if (triangle.analysed) fixture::latticeMesh(triangle, 12);
    }
    // Azimuth runs from -65 to 65 degrees in steps of 10. Elevation rises from 12 at k = 0 to 24
    // at k = 6 and falls back to 12 at k = 12; k = 13 puts the sun 5 degrees below the horizon.
    for (int k = 0; k < 14; ++k)
        scene.sun.push_back(sunAt(-65 + 10 * k, k == 13 ? -5 : 12 + 2 * std::min(k, 12 - k)));
    for (const Point& direction : scene.sun)
        scene.buffers.push_back(
            fixture::rasterisedBuffer(store, direction, Point(0, 0, 3), 16, 20, 160));
    scene.parameters.sampleCount = int(scene.sun.size());
    // cos(89 degrees) is about 0.0175, so only a sun less than 1 degree above a surface is
    // skipped.
    scene.parameters.minIncidenceCos = std::cos(89 * degreePi / 180);
    return scene;
}

// One triangle on the ground whose every pixel shows itself, in `steps` buffers.
Courtyard lonelyTriangle(int steps, const Point& sun, bool clockwise = false)
{
    Courtyard scene;
    // These corners form a right triangle on the ground. With clockwise set, b and c are swapped
    // so the winding flips.
    const Point a(-0.5f, -0.5f, 0);
    const Point b(0.5f, -0.5f, 0);
    const Point c(-0.5f, 0.5f, 0);
    if (clockwise)
        addTriangle(scene.store, 0, true, a, c, b);
    else
        addTriangle(scene.store, 0, true, a, b, c);
    scene.store[0].visible = true;
    // A lattice of 2 gives 6 points and 4 sub-triangles.
    fixture::latticeMesh(scene.store[0], 2);
    const RenderData ownOnly = fixture::paintedBuffer(fixture::idImage(8, 0));
    // Every step reuses the same buffer and the same sun direction.
    scene.buffers.assign(std::size_t(steps), ownOnly);
    scene.sun.assign(std::size_t(steps), sun);
    scene.parameters.sampleCount = steps;
    return scene;
}

// Returns the set step bits in ascending order, up to Point::maxSteps.
std::vector<int> stepsSet(const Point& p)
{
    std::vector<int> steps;
    for (int k = 0; k < Point::maxSteps; ++k)
        if (hasStep(p, k)) steps.push_back(k);
    return steps;
}

} // namespace

class TestWorkerPass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anyWorkerCountSameResult_data();
    void anyWorkerCountSameResult();
    void stepsOfOneWorker_data();
    void stepsOfOneWorker();
    void grazingSunSkipped_data();
    void grazingSunSkipped();
    void onlyTaggedSubTriangles();
    void progressMovesOn_data();
    void progressMovesOn();
};

void TestWorkerPass::anyWorkerCountSameResult_data()
{
    QTest::addColumn<int>("workers");
    QTest::newRow("2 workers") << 2;
    QTest::newRow("3 workers") << 3;
    QTest::newRow("more workers than steps") << 17;
}

void TestWorkerPass::anyWorkerCountSameResult()
{
    QFETCH(int, workers);
    // Two separate scenes are needed because the pass writes its results into the store it is
    // given.
    Courtyard single = courtyard();
    Courtyard parallel = courtyard();
    RecordingProgress progress;
    // A single worker gives the reference result that every worker count must reproduce.
    const PassStatistics expected =
        runWorkerPass(0, single.store, single.parameters, single.buffers, single.sun,
                      OcclusionScene(single.store), 1, progress, 25, 70);
    const PassStatistics got =
        runWorkerPass(0, parallel.store, parallel.parameters, parallel.buffers, parallel.sun,
                      OcclusionScene(parallel.store), workers, progress, 25, 70);
    QCOMPARE(got.pointEvaluations, expected.pointEvaluations);
    QCOMPARE(got.exactTests, expected.exactTests);

    // The scene must really decide both ways and need the ray test, or the comparison is idle.
    long long sunlitBits = 0;
    QVERIFY(expected.exactTests > 0);
    for (std::size_t t = 0; t < single.store.size(); ++t)
        for (std::size_t i = 0; i < single.store[t].points.size(); ++i) {
            const Point& p = single.store[t].points[i];
            const Point& q = parallel.store[t].points[i];
            // Every word of the step bits must match, not just the count.
            QVERIFY(std::equal(std::begin(p.sunBits), std::end(p.sunBits), std::begin(q.sunBits)));
            QCOMPARE(q.lastStep, p.lastStep);
            sunlitBits += int(stepsSet(p).size());
        }
    QVERIFY(sunlitBits > 0 && sunlitBits < expected.pointEvaluations);
    // The sun below the horizon at the last step lights nothing.
    for (const SceneTriangle& triangle : single.store)
        for (const Point& p : triangle.points)
            QVERIFY(!hasStep(p, 13));
}

void TestWorkerPass::stepsOfOneWorker_data()
{
    QTest::addColumn<int>("worker");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("steps");
    QTest::addColumn<std::vector<int>>("expected");
    QTest::newRow("alone") << 0 << 1 << 4 << std::vector<int>{0, 1, 2, 3};
    QTest::newRow("first of four") << 0 << 4 << 10 << std::vector<int>{0, 4, 8};
    QTest::newRow("second of four") << 1 << 4 << 10 << std::vector<int>{1, 5, 9};
    QTest::newRow("last of four") << 3 << 4 << 10 << std::vector<int>{3, 7};
    // Worker 2 of 3 takes the steps with remainder 2 mod 3, whose last three below 480 are 473,
    // 476 and 479.
    QTest::newRow("the last of 480 steps") << 2 << 3 << 480 << std::vector<int>{473, 476, 479};
}

void TestWorkerPass::stepsOfOneWorker()
{
    QFETCH(int, worker);
    QFETCH(int, workers);
    QFETCH(int, steps);
    QFETCH(std::vector<int>, expected);
    Courtyard scene = lonelyTriangle(steps, sunAt(0, 30));
    int finished = 0;
    // The callback runs once per finished step, so finished counts the steps this worker took.
    daruziziWorker(worker, workers, 0, scene.store, scene.parameters, scene.buffers, scene.sun,
                   OcclusionScene(scene.store), [&finished] { ++finished; });
    for (const Point& p : scene.store[0].points) {
        const std::vector<int> set = stepsSet(p);
        // Only the last entries are compared, so a long run such as 160 steps needs no full list.
        const std::vector<int> tail(set.end() - std::min(set.size(), expected.size()), set.end());
        QCOMPARE(tail, expected);
        // Each step the worker finished sets exactly one bit on every point.
        QCOMPARE(int(set.size()), finished);
    }
}

void TestWorkerPass::grazingSunSkipped_data()
{
    QTest::addColumn<float>("minimumAngle");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<bool>("evaluated");
    // The sun stands 10 degrees above the ground.
    QTest::newRow("no requirement") << 1.0f << false << true;
    QTest::newRow("no requirement, wound the other way") << 1.0f << true << true;
    QTest::newRow("9 degrees required") << 9.0f << false << true;
    QTest::newRow("11 degrees required") << 11.0f << false << false;
    QTest::newRow("30 degrees required, wound the other way") << 30.0f << true << false;
}

void TestWorkerPass::grazingSunSkipped()
{
    QFETCH(float, minimumAngle);
    QFETCH(bool, clockwise);
    QFETCH(bool, evaluated);
    Courtyard scene = lonelyTriangle(2, sunAt(20, 10), clockwise);
    // With the sun at 10 degrees, sin(10 degrees) is about 0.174. Requiring 11 degrees gives
    // cos(79 degrees), about 0.191, which rejects the sun; requiring 9 degrees gives cos(81
    // degrees), about 0.156, which accepts it.
    scene.parameters.minIncidenceCos = std::cos((90 - minimumAngle) * degreePi / 180);
    RecordingProgress progress;
    runWorkerPass(0, scene.store, scene.parameters, scene.buffers, scene.sun,
                  OcclusionScene(scene.store), 2, progress, 0, 1);
    for (const Point& p : scene.store[0].points) {
        QCOMPARE(hasStep(p, 0) && hasStep(p, 1), evaluated);
        // lastStep stays -1 when no step was evaluated, and with two steps the last one is 1.
        QCOMPARE(p.lastStep, evaluated ? 1 : -1);
    }
}

void TestWorkerPass::onlyTaggedSubTriangles()
{
    Courtyard scene = lonelyTriangle(3, sunAt(0, 30));
    SceneTriangle& triangle = scene.store[0];
    // Lattice of 2: points 0..5, sub-triangles (0,3,4) (3,5,4) (3,1,5) (4,5,2).
    retire(triangle.subTriangles[0]);
    // Only this sub-triangle, (3,1,5), carries the pass number 1 that runWorkerPass is given
    // below.
    triangle.subTriangles[2].pass = 1;
    // Point 0 belongs only to the retired sub-triangle (0,3,4), so this bit set in advance must
    // survive untouched.
    setStep(triangle.points[0], 2);
    RecordingProgress progress;
    runWorkerPass(1, scene.store, scene.parameters, scene.buffers, scene.sun,
                  OcclusionScene(scene.store), 2, progress, 75, 95);
    const SubTriangle& tagged = triangle.subTriangles[2];
    for (std::size_t i = 0; i < triangle.points.size(); ++i) {
        const bool inTagged = int(i) == tagged.a || int(i) == tagged.b || int(i) == tagged.c;
        // Point 0 keeps the bit of an earlier pass and gets no other.
        const std::vector<int> expected = inTagged ? std::vector<int>{0, 1, 2}
                                          : i == 0 ? std::vector<int>{2}
                                                   : std::vector<int>{};
        QCOMPARE(stepsSet(triangle.points[i]), expected);
        QCOMPARE(triangle.points[i].lastStep, inTagged ? 2 : -1);
    }
}

void TestWorkerPass::progressMovesOn_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("tableSteps");
    QTest::addColumn<int>("workers");
    QTest::addColumn<int>("firstValue");
    QTest::addColumn<int>("lastValue");
    // With 7 steps and the 46 values from 25 to 70, progress must jump. With 360 steps and 21
    // values, several steps must share one value while no value repeats in the record.
    QTest::newRow("fewer steps than values") << 7 << 7 << 3 << 25 << 70;
    QTest::newRow("more steps than values") << 360 << 360 << 2 << 75 << 95;
    // sampleCount asks for 12 steps but the tables hold only 5, so points end with 5 bits.
    QTest::newRow("tables shorter than the step count") << 12 << 5 << 2 << 25 << 70;
}

void TestWorkerPass::progressMovesOn()
{
    QFETCH(int, steps);
    QFETCH(int, tableSteps);
    QFETCH(int, workers);
    QFETCH(int, firstValue);
    QFETCH(int, lastValue);
    Courtyard scene = lonelyTriangle(tableSteps, sunAt(0, 30));
    scene.parameters.sampleCount = steps;
    RecordingProgress progress;
    runWorkerPass(0, scene.store, scene.parameters, scene.buffers, scene.sun,
                  OcclusionScene(scene.store), workers, progress, firstValue, lastValue);
    QVERIFY(!progress.values.empty());
    QCOMPARE(progress.values.front(), firstValue);
    QCOMPARE(progress.values.back(), lastValue);
    QVERIFY(std::is_sorted(progress.values.begin(), progress.values.end()));
    // Sorted order with no equal neighbours means each reported value is higher than the one
    // before.
    QVERIFY(std::adjacent_find(progress.values.begin(), progress.values.end()) ==
            progress.values.end());
    QCOMPARE(int(stepsSet(scene.store[0].points[0]).size()), std::min(steps, tableSteps));
}

QTEST_GUILESS_MAIN(TestWorkerPass)
#include "tst_workerpass.moc"
