/*
 * Checks two helpers against the triangle (0,0,2) (4,0,2) (0,4,2), which lies flat at z = 2.
 * intersectTriangle casts a ray and returns a TriangleHit with a hit flag and the ray parameter t,
 * so that origin + t * direction is the hit point. liesOnTriangle tells whether a point lies on
 * the triangle within a small distance of its plane.
 */
#include "model/raytriangle.h"

#include <QTest>

#include <cmath>

// Registers Point with Qt's meta-type system so it can be a test-data column.
Q_DECLARE_METATYPE(Point)

class TestRayTriangle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intersectTriangle_data();
    void intersectTriangle();
    void liesOnTriangle_data();
    void liesOnTriangle();
};

void TestRayTriangle::intersectTriangle_data()
{
    QTest::addColumn<Point>("origin");
    QTest::addColumn<Point>("direction");
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<double>("t");

    // The triangle (0,0,2) (4,0,2) (0,4,2), or the same corners wound the other way.
    QTest::newRow("hit from below") << Point(1, 1, 0) << Point(0, 0, 1) << false << true << 2.0;
    // The reversed winding still hits, so both faces of the triangle count.
    QTest::newRow("hit from below, other winding")
        << Point(1, 1, 0) << Point(0, 0, 1) << true << true << 2.0;
    QTest::newRow("hit from above") << Point(1, 1, 5) << Point(0, 0, -1) << false << true << 3.0;
    // From (0,1,0) along (0.6,0,0.8), z reaches 2 at t = 2.5, at (1.5,1,2), inside the triangle.
    QTest::newRow("slanted ray") << Point(0, 1, 0) << Point(0.6f, 0, 0.8f) << false << true << 2.5;
    // A triangle behind the origin still counts as hit, with t = -2; callers must check the sign
    // themselves.
    QTest::newRow("behind the origin gives negative t")
        << Point(1, 1, 4) << Point(0, 0, 1) << false << true << -2.0;
    // A ray through a corner counts as a hit.
    QTest::newRow("on a corner") << Point(4, 0, 0) << Point(0, 0, 1) << false << true << 2.0;
    QTest::newRow("beside the triangle")
        << Point(3, 3, 0) << Point(0, 0, 1) << false << false << 0.0;
    QTest::newRow("beyond an edge, other winding")
        << Point(-0.5f, 1, 0) << Point(0, 0, 1) << true << false << 0.0;
    // A direction lying in the triangle's plane is not a hit, even though the origin lies in that
    // plane.
    QTest::newRow("parallel to the plane")
        << Point(1, 1, 2) << Point(1, 0, 0) << false << false << 0.0;
}

void TestRayTriangle::intersectTriangle()
{
    QFETCH(Point, origin);
    QFETCH(Point, direction);
    QFETCH(bool, clockwise);
    QFETCH(bool, hit);
    QFETCH(double, t);
    const Point v0(0, 0, 2);
    const Point v1(4, 0, 2);
    const Point v2(0, 4, 2);
    // Swapping v1 and v2 reverses the winding.
    const TriangleHit result = clockwise ? ::intersectTriangle(origin, direction, v0, v2, v1)
                                         : ::intersectTriangle(origin, direction, v0, v1, v2);
    QCOMPARE(result.hit, hit);
    // t is compared only for rows that hit.
    if (hit) QVERIFY2(std::fabs(result.t - t) < 1e-6, qPrintable(QString::number(result.t)));
}

void TestRayTriangle::liesOnTriangle_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("on");

    // The triangle (0,0,2) (4,0,2) (0,4,2).
    QTest::newRow("inside") << Point(1, 1, 2) << true;
    // (2,2) lies on the edge x + y = 4, and edges count as on.
    QTest::newRow("on the long edge") << Point(2, 2, 2) << true;
    // An offset of 0.005 from the plane is accepted, while 0.05 in the next row is not.
    QTest::newRow("rounded off the plane") << Point(1, 1, 2.005f) << true;
    QTest::newRow("above the plane") << Point(1, 1, 2.05f) << false;
    QTest::newRow("in the plane, outside") << Point(3, 3, 2) << false;
    // A hundredth outside the corner (0,0) is already outside.
    QTest::newRow("just past a corner") << Point(-0.01f, 0, 2) << false;
}

void TestRayTriangle::liesOnTriangle()
{
    QFETCH(Point, point);
    QFETCH(bool, on);
    QCOMPARE(::liesOnTriangle(point, Point(0, 0, 2), Point(4, 0, 2), Point(0, 4, 2)), on);
    // A triangle with no area holds no point.
    QVERIFY(!::liesOnTriangle(point, Point(0, 0, 2), Point(4, 0, 2), Point(8, 0, 2)));
}

QTEST_APPLESS_MAIN(TestRayTriangle)
#include "tst_raytriangle.moc"
