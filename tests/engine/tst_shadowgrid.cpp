#include "engine/shadowgrid.h"

#include "awkwardscene.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace
{

enum class Suns { wholeUnits, anywhere, grazingWalls, grazingRoofs };
enum class Points { inTheAir, onTriangles, aroundTheScene };

// Along the walls (all facing y) or the roofs within `tilt`, else as the fixture draws them.
Point sunOfKind(QRandomGenerator& random, Suns kind, float tilt)
{
    if (kind == Suns::wholeUnits || kind == Suns::anywhere)
        return fixture::sunDirection(random, kind == Suns::wholeUnits);
    const float a = float(random.generateDouble() - 0.5);
    const float b = float(random.generateDouble()) + 0.01f;
    const float side = random.bounded(2) ? tilt : -tilt;
    const Point sun = kind == Suns::grazingWalls ? Point(a, side, b) : Point(a, b - 0.5f, tilt);
    const float length = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
    return Point(sun.x / length, sun.y / length, sun.z / length);
}

Point pointOfKind(const SceneStore& store, QRandomGenerator& random, Points kind, int& ownFace)
{
    ownFace = -1;
    if (kind == Points::onTriangles) return fixture::pointOnScene(store, random, ownFace);
    // Around the scene: also below the ground and above the roofs, where no bin reaches.
    const int low = kind == Points::inTheAir ? 0 : -50;
    const int high = kind == Points::inTheAir ? 40 : 150;
    return Point(float(random.bounded(200) - 100), float(random.bounded(200) - 100),
                 float(random.bounded(low, high)));
}

} // namespace

class TestShadowGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithEveryTriangle_data();
    void agreesWithEveryTriangle();
    void noFiniteTriangle_data();
    void noFiniteTriangle();
};

void TestShadowGrid::agreesWithEveryTriangle_data()
{
    QTest::addColumn<int>("suns");
    QTest::addColumn<int>("points");
    QTest::addColumn<float>("tilt");  // of the grazing suns off the walls' or roofs' plane
    QTest::addColumn<bool>("ground"); // the buildings stand on a ground of two triangles
    const auto row = [](const char* name, Suns suns, Points points, float tilt,
                        bool ground = false) {
        QTest::newRow(name) << int(suns) << int(points) << tilt << ground;
    };
    row("whole-unit suns, points in the air", Suns::wholeUnits, Points::inTheAir, 0);
    row("whole-unit suns, points on the triangles", Suns::wholeUnits, Points::onTriangles, 0);
    row("any sun, points on the triangles", Suns::anywhere, Points::onTriangles, 0);
    row("any sun, points around the scene", Suns::anywhere, Points::aroundTheScene, 0);
    row("suns a thousandth off the walls", Suns::grazingWalls, Points::onTriangles, 1e-3f);
    row("suns a millionth off the walls", Suns::grazingWalls, Points::onTriangles, 1e-6f);
    row("suns along the walls", Suns::grazingWalls, Points::onTriangles, 0);
    row("suns a millionth above the roofs", Suns::grazingRoofs, Points::inTheAir, 1e-6f);
    // The ground lies on the face of the scene's box the rays leave from.
    row("whole-unit suns, on the ground", Suns::wholeUnits, Points::onTriangles, 0, true);
    row("any sun, in the air over the ground", Suns::anywhere, Points::inTheAir, 0, true);
    row("suns a millionth above the ground", Suns::grazingRoofs, Points::onTriangles, 1e-6f, true);
}

// Each sun gets its own grid, asked about many points, as a time step of the ray engine.
void TestShadowGrid::agreesWithEveryTriangle()
{
    QFETCH(int, suns);
    QFETCH(int, points);
    QFETCH(float, tilt);
    QFETCH(bool, ground);
    QRandomGenerator random(23);
    SceneStore store = fixture::awkwardScene(random);
    if (ground) {
        // Inserted before the broken triangle, which pointOnScene keeps last.
        SceneTriangle broken = store.back();
        store.pop_back();
        const Point corners[4] = {Point(-120, -120, 0), Point(150, -120, 0), Point(150, 150, 0),
                                  Point(-120, 150, 0)};
        fixture::addTriangle(store, 301, corners[0], corners[1], corners[2]);
        fixture::addTriangle(store, 301, corners[0], corners[2], corners[3]);
        store.push_back(broken);
        store.back().index = int(store.size()) - 1;
    }
    const OcclusionScene occluders(store);

    int shaded = 0;
    int lit = 0;
    for (int s = 0; s < 100; ++s) {
        const Point sun = sunOfKind(random, Suns(suns), tilt);
        const ShadowGrid grid(store, occluders, sun);
        for (int i = 0; i < 200; ++i) {
            int ownFace = -1;
            const Point p = pointOfKind(store, random, Points(points), ownFace);
            const bool expected = fixture::shadedByAnyTriangle(store, p, ownFace, sun);
            const int occluder = grid.shadingTriangle(p, ownFace);
            QVERIFY2((occluder >= 0) == expected, qPrintable(fixture::rayText(p, sun)));
            if (occluder >= 0) QVERIFY(shadesPoint(store[std::size_t(occluder)], p, ownFace, sun));
            (expected ? shaded : lit) += 1;
        }
    }
    // Both answers must be common, or the comparison proves little.
    QVERIFY(shaded > 1000);
    QVERIFY(lit > 1000);
}

void TestShadowGrid::noFiniteTriangle_data()
{
    QTest::addColumn<bool>("broken"); // one triangle with a corner that is not a number
    QTest::newRow("empty scene") << false;
    QTest::newRow("only a broken triangle") << true;
}

void TestShadowGrid::noFiniteTriangle()
{
    QFETCH(bool, broken);
    SceneStore store;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    if (broken) fixture::addTriangle(store, 0, Point(nan, 0, 9), Point(-5, -5, 9), Point(5, 5, 9));
    const OcclusionScene occluders(store);
    const ShadowGrid grid(store, occluders, Point(0, 0, 1));
    QCOMPARE(grid.shadingTriangle(Point(0, 0, 0), 1), -1);
}

QTEST_GUILESS_MAIN(TestShadowGrid)
#include "tst_shadowgrid.moc"
