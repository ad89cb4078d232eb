#include "engine/occlusionscene.h"

#include "awkwardscene.h"

#include <QtTest>

using fixture::addTriangle;
using fixture::awkwardScene;
using fixture::shadedByAnyTriangle;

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
        if (onSurfaces) p = fixture::pointOnScene(store, random, ownFace);
        // Whole-unit directions half the time.
        const Point sun = fixture::sunDirection(random, i % 2);

        const bool expected = shadedByAnyTriangle(store, p, ownFace, sun);
        const int occluder = occluders.shadingTriangle(p, ownFace, sun);
        QVERIFY2((occluder >= 0) == expected, qPrintable(fixture::rayText(p, sun)));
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
