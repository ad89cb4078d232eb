#include "engine/occlusionscene.h"

#include "engine/pointops.h"
#include "model/raytriangle.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace
{

// The answer the hierarchy must reproduce: every triangle of the store in turn.
bool shadedByAnyTriangle(const SceneStore& store, const Point& p, int ownFace, const Point& sun)
{
    for (const SceneTriangle& other : store) {
        if (other.faceIndex == ownFace) continue;
        const TriangleHit hit =
            intersectTriangle(p, sun, other.corner0, other.corner1, other.corner2);
        if (hit.hit && hit.t > 1e-5 &&
            !liesOnTriangle(p, other.corner0, other.corner1, other.corner2) &&
            findNear(other.points, p) < 0)
            return true;
    }
    return false;
}

void addTriangle(SceneStore& store, int face, const Point& a, const Point& b, const Point& c)
{
    const int index = int(store.size());
    store.emplace_back(face, index, false, a, b, c);
}

// Walls and roofs on a whole-unit grid, so that rays cross edges and corners exactly, plus
// slivers thinner than single precision resolves at that size, and one broken triangle.
SceneStore awkwardScene(QRandomGenerator& random)
{
    SceneStore store;
    const auto coordinate = [&random](int range) { return float(random.bounded(range)); };
    for (int face = 0; face < 300; ++face) {
        const float x = coordinate(200) - 100;
        const float y = coordinate(200) - 100;
        const float h = 1 + coordinate(60);
        const float w = 1 + coordinate(30);
        // A wall and a roof of one building, each split into two triangles.
        addTriangle(store, face, Point(x, y, 0), Point(x + w, y, 0), Point(x + w, y, h));
        addTriangle(store, face, Point(x, y, 0), Point(x + w, y, h), Point(x, y, h));
        addTriangle(store, face, Point(x, y, h), Point(x + w, y, h), Point(x + w, y + w, h));
        addTriangle(store, face, Point(x, y, h), Point(x + w, y + w, h), Point(x, y + w, h));
        // A sliver along the roof's far edge.
        addTriangle(store, face, Point(x, y + w, h), Point(x + w, y + w, h),
                    Point(x + w / 2, y + w + 1e-4f, h + 1e-4f));
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    addTriangle(store, 300, Point(nan, 0, 0), Point(1, 0, 0), Point(0, 1, 0));
    return store;
}

} // namespace

class TestOcclusionScene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithEveryTriangle_data();
    void agreesWithEveryTriangle();
    void emptyScene();
    void pointListsGrowingAfterwards_data();
    void pointListsGrowingAfterwards();
};

void TestOcclusionScene::agreesWithEveryTriangle_data()
{
    QTest::addColumn<bool>("onSurfaces");
    QTest::newRow("points in the air, on the grid") << false;
    QTest::newRow("points on the triangles") << true;
}

void TestOcclusionScene::agreesWithEveryTriangle()
{
    QFETCH(bool, onSurfaces);
    QRandomGenerator random(17);
    const SceneStore store = awkwardScene(random);
    const OcclusionScene occluders(store);
    QVERIFY(occluders.hasHierarchy());

    int shaded = 0;
    int lit = 0;
    for (int i = 0; i < 20000; ++i) {
        Point p(float(random.bounded(200) - 100), float(random.bounded(200) - 100),
                float(random.bounded(40)));
        int ownFace = -1;
        if (onSurfaces) {
            // A point inside a random triangle, as a sample point of its face.
            const SceneTriangle& owner = store[random.bounded(int(store.size()) - 1)];
            const float u = float(random.generateDouble());
            const float v = float(random.generateDouble()) * (1 - u);
            p = Point(owner.corner0.x + u * (owner.corner1.x - owner.corner0.x) +
                          v * (owner.corner2.x - owner.corner0.x),
                      owner.corner0.y + u * (owner.corner1.y - owner.corner0.y) +
                          v * (owner.corner2.y - owner.corner0.y),
                      owner.corner0.z + u * (owner.corner1.z - owner.corner0.z) +
                          v * (owner.corner2.z - owner.corner0.z));
            ownFace = owner.faceIndex;
        }
        // Whole-unit directions half the time, so rays run along walls and through corners.
        Point sun = i % 2 ? Point(float(random.bounded(3) - 1), float(random.bounded(3) - 1), 1)
                          : Point(float(random.generateDouble() - 0.5),
                                  float(random.generateDouble() - 0.5),
                                  float(random.generateDouble()) + 0.01f);
        const float length = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
        sun = Point(sun.x / length, sun.y / length, sun.z / length);

        const bool expected = shadedByAnyTriangle(store, p, ownFace, sun);
        const int occluder = occluders.shadingTriangle(p, ownFace, sun);
        QVERIFY2((occluder >= 0) == expected,
                 qPrintable(QStringLiteral("point (%1, %2, %3), sun (%4, %5, %6)")
                                .arg(p.x, 0, 'g', 9)
                                .arg(p.y, 0, 'g', 9)
                                .arg(p.z, 0, 'g', 9)
                                .arg(sun.x, 0, 'g', 9)
                                .arg(sun.y, 0, 'g', 9)
                                .arg(sun.z, 0, 'g', 9)));
        // The triangle named as the shading one must shade the point itself.
        if (occluder >= 0) QVERIFY(shadesPoint(store[std::size_t(occluder)], p, ownFace, sun));
        (expected ? shaded : lit) += 1;
    }
    // Both answers must be common, or the comparison proves little.
    QVERIFY(shaded > 2000);
    QVERIFY(lit > 2000);
}

void TestOcclusionScene::emptyScene()
{
    const SceneStore store;
    const OcclusionScene occluders(store);
    QCOMPARE(occluders.shadingTriangle(Point(0, 0, 0), 0, Point(0, 0, 1)), -1);
}

void TestOcclusionScene::pointListsGrowingAfterwards_data()
{
    QTest::addColumn<bool>("noted"); // notePointLists called after the lists grew
    QTest::newRow("boxes noted again") << true;
    QTest::newRow("boxes left as built") << false;
}

// A roof over the point shades it until the roof's point list holds the point itself (as a
// mesh point on a shared vertex would); whether the lists were boxed again or not.
void TestOcclusionScene::pointListsGrowingAfterwards()
{
    QFETCH(bool, noted);
    SceneStore store;
    addTriangle(store, 0, Point(-5, -5, 0), Point(5, -5, 0), Point(0, 5, 0));
    addTriangle(store, 1, Point(-5, -5, 10), Point(5, -5, 10), Point(0, 5, 10));
    const Point point(0, 0, 0);
    const Point sun(0, 0, 1);
    OcclusionScene occluders(store);
    QCOMPARE(occluders.shadingTriangle(point, 0, sun), 1);
    store[1].points.push_back(Point(point.x + 0.0005f, point.y, point.z));
    if (noted) occluders.notePointLists();
    QCOMPARE(occluders.shadingTriangle(point, 0, sun), -1);
    QVERIFY(!occluders.shadedBy(1, point, 0, sun));
    // Far from every listed point, the roof shades again.
    QCOMPARE(occluders.shadingTriangle(Point(1, 0, 0), 0, sun), 1);
}

QTEST_GUILESS_MAIN(TestOcclusionScene)
#include "tst_occlusionscene.moc"
