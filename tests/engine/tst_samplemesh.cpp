#include "engine/pointops.h"
#include "engine/samplemesh.h"
#include "model/vector3.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(Point)

namespace
{

Vector3 minus(const Point& p, const Point& q)
{
    return toVector(p) - toVector(q);
}

// Twice the area, as a vector along the normal.
Vector3 areaVector(const Point& a, const Point& b, const Point& c)
{
    return crossProduct(minus(b, a), minus(c, a));
}

SceneTriangle analysedTriangle(const Point& v0, const Point& v1, const Point& v2)
{
    SceneTriangle triangle(7, 0, true, v0, v1, v2);
    triangle.visible = true;
    return triangle;
}

// Points that lie on the line through p and q, within the given distance.
int pointsOnLine(const SceneTriangle& triangle, const Point& p, const Point& q, double within)
{
    const Vector3 direction = minus(q, p);
    int count = 0;
    for (const Point& point : triangle.points)
        if (length(crossProduct(direction, minus(point, p))) / length(direction) <= within) ++count;
    return count;
}

} // namespace

class TestSampleMesh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smallTriangle();
    void equilateralLayers();
    void meshInvariants_data();
    void meshInvariants();
    void untouchedTriangles_data();
    void untouchedTriangles();
    void spacingRequired();
};

void TestSampleMesh::smallTriangle()
{
    SceneTriangle triangle = analysedTriangle({0, 0, 0}, {3, 0, 1}, {1, 2, 0});
    triangle.points[1].exactTest = true;
    buildTriangleMesh(triangle, 40);

    // The corners and the incentre, joined into three triangles around the incentre.
    QCOMPARE(triangle.points.size(), std::size_t(4));
    QCOMPARE(triangle.subTriangles.size(), std::size_t(3));
    for (const SubTriangle& sub : triangle.subTriangles) {
        QCOMPARE(sub.pass, 0);
        QVERIFY(sub.a == 3 || sub.b == 3 || sub.c == 3);
    }
    // Corners matched by the mesh keep their own flags.
    QCOMPARE(triangle.points[0].exactTest, false);
    QCOMPARE(triangle.points[1].exactTest, true);
    QCOMPARE(triangle.points[2].exactTest, false);
}

void TestSampleMesh::equilateralLayers()
{
    // Tilted out of every coordinate plane, so that the way back to space is exercised.
    const Vector3 along{0.6, 0.8, 0};
    const Vector3 up{-0.48, 0.36, 0.8};
    const double height = 10 * std::sqrt(3.0) / 2;
    const Point v0(1, 2, 3);
    const Point v1(float(1 + 10 * along.x), float(2 + 10 * along.y), 3);
    const Point v2(float(1 + 5 * along.x + height * up.x), float(2 + 5 * along.y + height * up.y),
                   float(3 + height * up.z));
    SceneTriangle triangle = analysedTriangle(v0, v1, v2);
    buildTriangleMesh(triangle, 1);

    // Each outer edge in ten parts: its two corners and nine division points.
    QCOMPARE(pointsOnLine(triangle, v0, v1, 1e-3), 11);
    QCOMPARE(pointsOnLine(triangle, v1, v2, 1e-3), 11);
    QCOMPARE(pointsOnLine(triangle, v2, v0, 1e-3), 11);
    // Inradius 2.89 gives two inner layers, of sides 6.67 and 3.33 (7 and 4 parts per edge):
    // 30 outer points, 21 and 12 on the layers, and the incentre.
    QCOMPARE(triangle.points.size(), std::size_t(30 + 21 + 12 + 1));
}

void TestSampleMesh::meshInvariants_data()
{
    QTest::addColumn<Point>("v0");
    QTest::addColumn<Point>("v1");
    QTest::addColumn<Point>("v2");
    QTest::addColumn<float>("spacing");
    QTest::newRow("equilateral") << Point(0, 0, 0) << Point(10, 0, 0) << Point(5, 8.660254f, 0)
                                 << 1.0f;
    QTest::newRow("right, wound clockwise")
        << Point(0, 0, 0) << Point(0, 30, 0) << Point(40, 0, 0) << 2.0f;
    QTest::newRow("obtuse wall") << Point(0, 0, 0) << Point(400, 0, 0) << Point(600, 0, 120)
                                 << 40.0f;
    QTest::newRow("sliver") << Point(0, 0, 0) << Point(1, 0, 0) << Point(0.5f, 0, 30) << 0.5f;
    QTest::newRow("tilted, far from the origin")
        << Point(40000, 52000, 300) << Point(40800, 52100, 700) << Point(40200, 52600, 100)
        << 40.0f;
    QTest::newRow("largest stored, 100 spacings")
        << Point(0, 0, 0) << Point(2000, 0, 0) << Point(0, 2000, 0) << 20.0f;
}

void TestSampleMesh::meshInvariants()
{
    QFETCH(Point, v0);
    QFETCH(Point, v1);
    QFETCH(Point, v2);
    QFETCH(float, spacing);
    SceneTriangle triangle = analysedTriangle(v0, v1, v2);
    buildTriangleMesh(triangle, spacing);
    const std::vector<Point>& points = triangle.points;
    QVERIFY(!triangle.subTriangles.empty());

    const Vector3 normal = areaVector(v0, v1, v2);
    const double area = length(normal) / 2;
    const double size =
        std::max({length(minus(v1, v0)), length(minus(v2, v1)), length(minus(v0, v2))});
    // Single-precision coordinates: allow a few units in the last place of the largest one.
    const double slack = 4e-7 * std::max({double(std::fabs(v0.x)), double(std::fabs(v0.y)),
                                          double(std::fabs(v0.z)), size});

    for (std::size_t i = 0; i < points.size(); ++i) {
        // On the plane and inside the triangle (barycentric coordinates not below zero).
        const double b0 = dot(areaVector(points[i], v1, v2), normal) / dot(normal, normal);
        const double b1 = dot(areaVector(v0, points[i], v2), normal) / dot(normal, normal);
        const double b2 = dot(areaVector(v0, v1, points[i]), normal) / dot(normal, normal);
        if (std::fabs(dot(minus(points[i], v0), normal)) / length(normal) > slack)
            QFAIL(qPrintable(QString("point %1 off the plane").arg(i)));
        if (b0 < -slack / size || b1 < -slack / size || b2 < -slack / size)
            QFAIL(qPrintable(QString("point %1 outside").arg(i)));
    }
    // Every sample point appears once.
    std::vector<Point> sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](const Point& p, const Point& q) { return p.x < q.x; });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1;
             j < sorted.size() && sorted[j].x - sorted[i].x < nearPointTolerance; ++j)
            if (isNear(sorted[i], sorted[j]))
                QFAIL(qPrintable(QString("two points at (%1, %2, %3)")
                                     .arg(sorted[i].x)
                                     .arg(sorted[i].y)
                                     .arg(sorted[i].z)));

    std::vector<int> uses(points.size(), 0);
    double covered = 0;
    for (const SubTriangle& sub : triangle.subTriangles) {
        QVERIFY(sub.a != sub.b && sub.b != sub.c && sub.c != sub.a);
        QCOMPARE(sub.pass, 0);
        const Vector3 subNormal = areaVector(points[sub.a], points[sub.b], points[sub.c]);
        // Counter-clockwise in the triangle's own frame: turning with the triangle's normal.
        QVERIFY(dot(subNormal, normal) >= 0);
        covered += length(subNormal) / 2;
        ++uses[sub.a];
        ++uses[sub.b];
        ++uses[sub.c];
    }
    QVERIFY2(std::fabs(covered - area) <= 1e-4 * area,
             qPrintable(QString("sub-triangles cover %1 of %2").arg(covered).arg(area)));
    QVERIFY(std::find(uses.begin(), uses.end(), 0) == uses.end());
    // Flags only where the model reader put them and on the first few points of the mesh.
    QVERIFY(std::count_if(points.begin() + 3, points.end(),
                          [](const Point& p) { return p.exactTest; }) <= 3);
}

void TestSampleMesh::untouchedTriangles_data()
{
    QTest::addColumn<bool>("analysed");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<Point>("v2");
    QTest::newRow("surroundings") << false << true << Point(0, 300, 0);
    QTest::newRow("never in the sun") << true << false << Point(0, 300, 0);
    QTest::newRow("flat, on one line") << true << true << Point(600, 0, 0);
    QTest::newRow("two corners equal") << true << true << Point(300, 0, 0);
    QTest::newRow("not a number") << true << true << Point(0, std::nanf(""), 0);
}

void TestSampleMesh::untouchedTriangles()
{
    QFETCH(bool, analysed);
    QFETCH(bool, visible);
    QFETCH(Point, v2);
    SceneStore store{analysedTriangle({0, 0, 0}, {300, 0, 0}, v2),
                     analysedTriangle({0, 0, 0}, {300, 0, 0}, {0, 300, 0})};
    store[0].analysed = analysed;
    store[0].visible = visible;
    DaruziziParameters parameters;
    parameters.sampleSpacing = 40;

    QVERIFY(buildSampleMeshes(store, parameters));
    QCOMPARE(store[0].points.size(), std::size_t(3));
    QVERIFY(store[0].subTriangles.empty());
    // The next triangle is still meshed.
    QVERIFY(!store[1].subTriangles.empty());
}

void TestSampleMesh::spacingRequired()
{
    SceneStore store{analysedTriangle({0, 0, 0}, {300, 0, 0}, {0, 300, 0})};
    DaruziziParameters parameters;
    for (float spacing : {0.0f, -40.0f, std::nanf("")}) {
        parameters.sampleSpacing = spacing;
        QVERIFY(!buildSampleMeshes(store, parameters));
        QCOMPARE(store[0].points.size(), std::size_t(3));
        QVERIFY(store[0].subTriangles.empty());
    }
}

QTEST_APPLESS_MAIN(TestSampleMesh)
#include "tst_samplemesh.moc"
