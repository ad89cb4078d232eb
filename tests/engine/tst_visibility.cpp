#include "engine/visibility.h"

#include "engine/pointops.h"

#include "itembufferfixture.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(Point)

namespace
{

constexpr int edge = 8;
constexpr int column = 3;
constexpr int row = 4;

// The point under test lies on triangle 0 (face 0) on the ground near the origin. The other
// triangles only matter as far as the ray towards the sun goes.
enum Triangle {
    owner,             // face 0, the point's own triangle
    ownFaceAbove,      // face 0 as well, floating above the point: never shades it
    otherAbove,        // face 1, above the point: shades it
    otherFar,          // face 1, far to the side
    thirdFar,          // face 2, far to the side
    thirdAboveOnPoint, // face 2, above the point, but its point list holds the point itself
    otherAroundPoint   // face 1, in the point's plane around it: the point lies on it
};

// Without `blocker` the triangle above the point is moved far aside, so that nothing but the
// skipped triangles stands over the point.
SceneStore decisionScene(bool blocker = true)
{
    const auto horizontal = [](float x, float y, float z, float size) {
        return std::array<Point, 3>{Point(x - size, y - size, z), Point(x + size, y - size, z),
                                    Point(x, y + size, z)};
    };
    struct Placement {
        int face;
        std::array<Point, 3> corners;
    };
    const float blockerX = blocker ? 0 : 1000;
    const Placement placements[] = {
        {0, horizontal(0, 0, 0, 2)},          {0, horizontal(0, 0, 5, 50)},
        {1, horizontal(blockerX, 0, 10, 50)}, {1, horizontal(100, 0, 10, 2)},
        {2, horizontal(-100, 0, 10, 2)},      {2, horizontal(0, 0, 10, 50)},
        {1, horizontal(0, 0, 0, 3)}};
    SceneStore store;
    for (const Placement& placement : placements) {
        const int index = int(store.size());
        store.emplace_back(placement.face, index, index == owner, placement.corners[0],
                           placement.corners[1], placement.corners[2]);
    }
    Point onPoint = fixture::pointOnPixel(column, row, edge);
    onPoint.x += 0.0005f;
    store[thirdAboveOnPoint].points.push_back(onPoint);
    return store;
}

Point tiltedSun()
{
    const float length = std::sqrt(0.1f * 0.1f + 0.05f * 0.05f + 1);
    return Point(0.1f / length, 0.05f / length, 1 / length);
}

// A buffer showing `ids` (row by row) in the 3 x 3 pixels around the point's pixel and
// `rest` everywhere else.
RenderData bufferAround(const QList<int>& ids, std::uint32_t rest)
{
    QImage image = fixture::idImage(edge, rest);
    for (int i = 0; i < 9; ++i)
        fixture::setId(image, column - 1 + i % 3, row - 1 + i / 3, std::uint32_t(ids[i]));
    return fixture::paintedBuffer(image);
}

QList<int> nine(int id)
{
    return QList<int>(9, id);
}

QList<int> centreAmong(int centre, int others)
{
    QList<int> ids = nine(others);
    ids[4] = centre;
    return ids;
}

struct Outcome {
    int result;
    long long exactTests;
    Point point;
};

Outcome evaluate(const SceneStore& store, const RenderData& buffer, Point point,
                 const Point& sun = tiltedSun(), int step = 7)
{
    int evaluatedStep = -1;
    long long exactTests = 0;
    const OcclusionScene occluders(store);
    const SunView view{step, sun, &buffer, &occluders};
    const int result = evaluatePoint(point, evaluatedStep, store[owner], view, store, exactTests);
    return {result, exactTests, point};
}

} // namespace

class TestVisibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decision_data();
    void decision();
    void otherFaceAroundThinOwner_data();
    void otherFaceAroundThinOwner();
    void pointsOfHiddenTriangle_data();
    void pointsOfHiddenTriangle();
    void pointBeyondBuffer_data();
    void pointBeyondBuffer();
    void sunAtOrBelowHorizon_data();
    void sunAtOrBelowHorizon();
    void notEvaluated();
    void latestStepKept();
    void raysOverSeveralSteps_data();
    void raysOverSeveralSteps();
    void projectsThroughMatrices();
};

void TestVisibility::decision_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("exactTest");
    QTest::addColumn<bool>("blocker");
    QTest::addColumn<int>("result");
    QTest::addColumn<long long>("exactTests");

    const int background = int(ItemBuffer::background);
    // The pixels alone decide.
    QTest::newRow("background") << nine(background) << true << true << 1 << 0LL;
    QTest::newRow("own triangle only") << nine(owner) << false << true << 1 << 0LL;
    QTest::newRow("own face, another triangle")
        << centreAmong(owner, ownFaceAbove) << true << true << 1 << 0LL;
    QTest::newRow("other face only") << nine(otherFar) << false << false << -1 << 0LL;
    QTest::newRow("ids the store does not hold are background")
        << centreAmong(owner, 4000) << false << true << 1 << 0LL;
    // The ray decides, against the whole scene, not only what the pixels show.
    QTest::newRow("other face only, flagged, ray free")
        << centreAmong(otherFar, background) << true << false << 1 << 1LL;
    QTest::newRow("other face only, flagged, ray blocked")
        << nine(otherAbove) << true << true << -1 << 1LL;
    // Empty pixels beside another face: its outline passes the point.
    QTest::newRow("other face beside empty pixels, ray free")
        << centreAmong(background, otherFar) << false << false << 1 << 1LL;
    QTest::newRow("other face beside empty pixels, ray blocked")
        << centreAmong(background, otherAbove) << false << true << -1 << 1LL;
    QTest::newRow("mixed with own index, ray free")
        << centreAmong(owner, thirdFar) << false << false << 1 << 1LL;
    QTest::newRow("mixed with own index, blocked by a triangle no pixel shows")
        << centreAmong(owner, thirdFar) << false << true << -1 << 1LL;
    QTest::newRow("mixed with own face, ray blocked")
        << centreAmong(ownFaceAbove, otherAbove) << false << true << -1 << 1LL;
    // A surface seen edge-on shows no pixel of its own: the ray still finds it in the sun.
    QTest::newRow("mixed other faces, ray free")
        << centreAmong(otherFar, thirdFar) << false << false << 1 << 1LL;
    QTest::newRow("mixed other faces, ray blocked")
        << centreAmong(thirdFar, otherFar) << false << true << -1 << 1LL;
    // Triangles that cannot shade the point, though they lie in the ray's path.
    QTest::newRow("ray passes own face")
        << centreAmong(ownFaceAbove, otherFar) << false << false << 1 << 1LL;
    QTest::newRow("ray passes a triangle holding the point")
        << nine(thirdAboveOnPoint) << true << false << 1 << 1LL;
    // Two faces meeting at the point: the other one's pixels alone prove no shade.
    QTest::newRow("other face only, the point lies on it, ray free")
        << nine(otherAroundPoint) << false << false << 1 << 1LL;
    QTest::newRow("other faces, the point lies on one, ray blocked")
        << centreAmong(otherAroundPoint, otherAbove) << false << true << -1 << 1LL;
}

void TestVisibility::decision()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, exactTest);
    QFETCH(bool, blocker);
    QFETCH(int, result);
    QFETCH(long long, exactTests);

    const SceneStore store = decisionScene(blocker);
    Point point = fixture::pointOnPixel(column, row, edge);
    point.exactTest = exactTest;
    // Far from the neighbourhood the buffer shows the blocker, which must not matter.
    const Outcome outcome = evaluate(store, bufferAround(ids, otherAbove), point);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.exactTests, exactTests);
    QCOMPARE(hasStep(outcome.point, 7), result == 1);
}

void TestVisibility::otherFaceAroundThinOwner_data()
{
    QTest::addColumn<float>("width"); // of the point's own triangle, in pixels
    QTest::addColumn<bool>("blocker");
    QTest::addColumn<int>("result");
    QTest::addColumn<long long>("exactTests");
    // Covering a pixel centre next to the point, it is hidden there: the pixels decide.
    QTest::newRow("wide, shows nowhere") << 1.5f << false << -1 << 0LL;
    // Thinner than the gap between the centres, it may lie in front of what they show.
    QTest::newRow("thin, ray free") << 0.05f << false << 1 << 1LL;
    QTest::newRow("thin, ray blocked") << 0.05f << true << -1 << 1LL;
}

// Pixels of one other face all around the point hide it only when its own triangle covers one
// of their centres; a wall seen nearly edge-on covers none and may stand in full sun.
void TestVisibility::otherFaceAroundThinOwner()
{
    QFETCH(float, width);
    QFETCH(bool, blocker);
    QFETCH(int, result);
    QFETCH(long long, exactTests);

    SceneStore store = decisionScene(blocker);
    // The triangle whose point list holds the pixel centre plays no part here.
    store[thirdAboveOnPoint] = SceneTriangle(2, thirdAboveOnPoint, false, Point(1000, 0, 10),
                                             Point(1001, 0, 10), Point(1000, 1, 10));
    // A strip of face 0 along the point's row of pixels, holding the point.
    const float pixel = 2.0f / edge;
    Point point = fixture::pointOnPixel(column, row, edge);
    point.y += pixel / 4;
    const float low = point.y - width * pixel / 2;
    const float high = point.y + width * pixel / 2;
    const int strip = int(store.size());
    store.emplace_back(0, strip, true, Point(-2, low, 0), Point(6, low, 0), Point(-2, high, 0));

    int evaluatedStep = -1;
    long long tests = 0;
    const OcclusionScene occluders(store);
    const RenderData buffer = bufferAround(nine(otherFar), otherFar);
    const SunView view{7, tiltedSun(), &buffer, &occluders};
    QCOMPARE(evaluatePoint(point, evaluatedStep, store[strip], view, store, tests), result);
    QCOMPARE(tests, exactTests);
}

void TestVisibility::pointsOfHiddenTriangle_data()
{
    QTest::addColumn<QList<int>>("ids"); // around the point; other faces elsewhere
    QTest::addColumn<QString>("triangle");
    QTest::addColumn<bool>("kept");

    // The pixel below the point lies outside its triangle, whose lower edge passes just under
    // the point.
    QList<int> ownFaceBeside = nine(otherFar);
    ownFaceBeside[7] = ownFaceAbove;
    QList<int> emptyBeside = nine(otherFar);
    emptyBeside[7] = int(ItemBuffer::background);
    // Two faces hiding it meet there: the sun may pass between them.
    QList<int> twoFacesMeet = nine(otherFar);
    twoFacesMeet[7] = thirdFar;
    // Reaching past the buffer, the triangle is judged point by point.
    QTest::newRow("other faces all around") << nine(otherFar) << "large" << false;
    QTest::newRow("its own face beside the point") << ownFaceBeside << "large" << true;
    QTest::newRow("an empty pixel beside the point") << emptyBeside << "large" << true;
    QTest::newRow("two other faces meet beside the point") << twoFacesMeet << "large" << true;
    // With nothing open near the triangle, it is judged whole.
    QTest::newRow("nothing open near it") << nine(otherFar) << "small" << false;
    QTest::newRow("a sliver, nothing open near it") << nine(otherFar) << "thin" << true;
    QTest::newRow("a sliver, its own face beside") << ownFaceBeside << "thin" << true;
}

// Which points of a triangle the buffer shows nowhere are still evaluated: those where its
// hiding may end within the pixels around them.
void TestVisibility::pointsOfHiddenTriangle()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, triangle);
    QFETCH(bool, kept);

    SceneStore store = decisionScene();
    const float pixel = 2.0f / edge;
    Point point = fixture::pointOnPixel(column, row, edge);
    std::array<Point, 3> corners;
    if (triangle == QLatin1String("thin")) {
        // Along the point's row of pixels, between two rows of centres.
        point.y += pixel / 4;
        const float low = point.y - 0.025f * pixel;
        const float high = point.y + 0.025f * pixel;
        corners = {Point(point.x - 1.2f * pixel, low, 0), Point(point.x + 1.6f * pixel, low, 0),
                   Point(point.x - 1.2f * pixel, high, 0)};
    } else if (triangle == QLatin1String("large")) {
        const float low = point.y - 0.1f * pixel;
        corners = {Point(point.x - 2, low, 0), Point(point.x + 2, low, 0), Point(point.x, 2, 0)};
    } else {
        const float size = 1.2f * pixel;
        corners = {Point(point.x - size, point.y - size, 0),
                   Point(point.x + size, point.y - size, 0), Point(point.x, point.y + size, 0)};
    }
    const int hidden = int(store.size());
    store.emplace_back(0, hidden, true, corners[0], corners[1], corners[2]);
    store[hidden].points.push_back(point);

    const RenderData buffer = bufferAround(ids, otherFar);
    std::vector<int> vertices{3};
    ProjectedTriangle projected(store[hidden], buffer);
    if (!hiddenAllOver(projected, store))
        keepPointsThatMaySeeTheSun(projected, store, vertices);
    else
        vertices.clear();
    QCOMPARE(vertices.size() == 1, kept);
}

void TestVisibility::pointBeyondBuffer_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("result");

    const float pixel = 2.0f / edge;
    QTest::newRow("far to the right") << 5.0f << 0.0f << 1;
    QTest::newRow("far below") << 0.0f << -5.0f << 1;
    QTest::newRow("huge") << 1e30f << -1e30f << 1;
    // Half a pixel outside, its neighbours inside still show the wall.
    QTest::newRow("just beyond the left edge") << -1 - pixel / 2 << 0.0f << -1;
    QTest::newRow("just beyond the top edge") << 0.0f << 1 + pixel / 2 << -1;
}

void TestVisibility::pointBeyondBuffer()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, result);
    const SceneStore store = decisionScene();
    const RenderData wall = fixture::paintedBuffer(fixture::idImage(edge, otherFar));
    QCOMPARE(evaluate(store, wall, Point(x, y, 0)).result, result);
}

void TestVisibility::sunAtOrBelowHorizon_data()
{
    QTest::addColumn<Point>("sun");
    QTest::addColumn<int>("result");
    QTest::newRow("just above") << Point(0.9999f, 0, 0.0141f) << 1;
    QTest::newRow("on the horizon") << Point(1, 0, 0) << -1;
    QTest::newRow("below") << Point(0.8f, 0, -0.6f) << -1;
}

void TestVisibility::sunAtOrBelowHorizon()
{
    QFETCH(Point, sun);
    QFETCH(int, result);
    const SceneStore store = decisionScene();
    const RenderData ownOnly = fixture::paintedBuffer(fixture::idImage(edge, owner));
    const Outcome outcome = evaluate(store, ownOnly, fixture::pointOnPixel(column, row, edge), sun);
    QCOMPARE(outcome.result, result);
    QCOMPARE(hasStep(outcome.point, 7), result == 1);
}

void TestVisibility::notEvaluated()
{
    const SceneStore store = decisionScene();
    const RenderData ownOnly = fixture::paintedBuffer(fixture::idImage(edge, owner));
    long long exactTests = 0;

    Point invalid(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    int evaluatedStep = -1;
    QCOMPARE(evaluatePoint(invalid, evaluatedStep, store[owner], {3, tiltedSun(), &ownOnly}, store,
                           exactTests),
             0);
    QCOMPARE(evaluatedStep, -1);
    QCOMPARE(invalid.lastStep, -1);
    QVERIFY(!hasStep(invalid, 3));

    Point point = fixture::pointOnPixel(column, row, edge);
    QCOMPARE(evaluatePoint(point, evaluatedStep, store[owner], {3, tiltedSun(), &ownOnly}, store,
                           exactTests),
             1);
    QCOMPARE(evaluatedStep, 3);
    // The same step again, here under a buffer that would shade it: left alone.
    const RenderData wall = fixture::paintedBuffer(fixture::idImage(edge, otherFar));
    QCOMPARE(evaluatePoint(point, evaluatedStep, store[owner], {3, tiltedSun(), &wall}, store,
                           exactTests),
             0);
    QVERIFY(hasStep(point, 3));
}

void TestVisibility::latestStepKept()
{
    const SceneStore store = decisionScene();
    const RenderData ownOnly = fixture::paintedBuffer(fixture::idImage(edge, owner));
    Point point = fixture::pointOnPixel(column, row, edge);
    long long exactTests = 0;
    for (const int step : {5, 9, 2}) {
        int evaluatedStep = -1;
        evaluatePoint(point, evaluatedStep, store[owner], {step, tiltedSun(), &ownOnly}, store,
                      exactTests);
    }
    QCOMPARE(point.lastStep, 9);
    for (const int step : {2, 5, 9})
        QVERIFY(hasStep(point, step));
}

void TestVisibility::raysOverSeveralSteps_data()
{
    QTest::addColumn<bool>("blocker");
    QTest::addColumn<bool>("invalid"); // the point has a coordinate that is not a number
    QTest::newRow("under the blocker") << true << false;
    QTest::newRow("in the open") << false << false;
    QTest::newRow("not a number") << false << true;
}

// Deciding a point for several steps at once gives what deciding it step by step gives.
void TestVisibility::raysOverSeveralSteps()
{
    QFETCH(bool, blocker);
    QFETCH(bool, invalid);
    const SceneStore store = decisionScene(blocker);
    const OcclusionScene occluders(store);
    const Point point = invalid ? Point(std::numeric_limits<float>::quiet_NaN(), 0, 0)
                                : fixture::pointOnPixel(column, row, edge);
    // Steps in two words of sunshine bits, one with the sun below the horizon.
    const Point below(0.8f, 0, -0.6f);
    std::vector<RayStep> steps;
    for (const auto& [step, sun] : {std::pair{5, tiltedSun()}, std::pair{30, tiltedSun()},
                                    std::pair{33, below}, std::pair{40, tiltedSun()}})
        steps.push_back(RayStep{SunView{step, sun, nullptr, &occluders}});
    std::vector<RayStep*> all;
    for (RayStep& step : steps)
        all.push_back(&step);

    Point together = point;
    long long togetherTests = 0;
    const int decided = evaluatePointByRay(together, store[owner], all, togetherTests);
    Point oneByOne = point;
    long long oneByOneTests = 0;
    int evaluations = 0;
    for (const RayStep& step : steps) {
        int evaluatedStep = -1;
        evaluations += evaluatePoint(oneByOne, evaluatedStep, store[owner], step.sun, store,
                                     oneByOneTests) != 0;
    }
    QCOMPARE(decided, evaluations);
    QCOMPARE(togetherTests, oneByOneTests);
    QCOMPARE(together.lastStep, oneByOne.lastStep);
    for (int word = 0; word < Point::bitWords; ++word)
        QCOMPARE(together.sunBits[word], oneByOne.sunBits[word]);
    QCOMPARE(hasStep(together, 40), !blocker && !invalid);
}

// A real sun view: the wall's shadow, as seen through the matrices, falls on the ground
// points behind it and on none before it.
void TestVisibility::projectsThroughMatrices()
{
    SceneStore store;
    const Point ground[4] = {Point(-10, -10, 0), Point(10, -10, 0), Point(10, 10, 0),
                             Point(-10, 10, 0)};
    store.emplace_back(0, 0, true, ground[0], ground[1], ground[2]);
    store.emplace_back(0, 1, true, ground[0], ground[2], ground[3]);
    // A wall along x = 0 from y = -4 to 4, 4 high; the sun in the east at 45 degrees.
    store.emplace_back(1, 2, false, Point(0, -4, 0), Point(0, 4, 0), Point(0, 4, 4));
    store.emplace_back(1, 3, false, Point(0, -4, 0), Point(0, 4, 4), Point(0, -4, 4));
    const Point sun(float(std::sqrt(0.5)), 0, float(std::sqrt(0.5)));
    const RenderData buffer = fixture::rasterisedBuffer(store, sun, Point(0, 0, 0), 15, 20, 128);

    struct Probe {
        float x, y;
        int result;
    };
    const Probe probes[] = {{-2, 0, -1}, {-3.5f, 2, -1}, {2, 0, 1}, {-2, 7, 1}, {-6, 0, 1}};
    const OcclusionScene occluders(store);
    for (const Probe& probe : probes) {
        Point point(probe.x, probe.y, 0);
        int evaluatedStep = -1;
        long long exactTests = 0;
        const SceneTriangle& on = store[probe.y > probe.x ? 1 : 0];
        QVERIFY2(evaluatePoint(point, evaluatedStep, on, {0, sun, &buffer, &occluders}, store,
                               exactTests) == probe.result,
                 qPrintable(QString("(%1, %2)").arg(probe.x).arg(probe.y)));
    }
}

QTEST_GUILESS_MAIN(TestVisibility)
#include "tst_visibility.moc"
