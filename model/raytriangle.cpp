/*
 * Implements the double-precision ray-triangle test, with barycentric weights left scaled by the
 * determinant, and the point-on-triangle test. The Point overload only widens its arguments to
 * Vector3 and calls the Vector3 one.
 */
#include "model/raytriangle.h"

#include <cmath>

namespace
{

// How far off a triangle, as a share of it along, a point may lie and still lie on it.
constexpr double onTriangleSlack = 1e-5;

} // namespace

TriangleHit intersectTriangle(const Vector3& origin, const Vector3& direction, const Vector3& v0,
                              const Vector3& v1, const Vector3& v2)
{
    const Vector3 e1 = v1 - v0;
    const Vector3 e2 = v2 - v0;
    const Vector3 pv = crossProduct(direction, e2);
    double det = dot(e1, pv);
    // Both windings: flip the frame instead of rejecting back faces.
    Vector3 tv = origin - v0;
    // Negating both tv and det flips u, v and qv together, so u/det, v/det and t come out as for
    // the other winding. A zero det also lands here and is refused below.
    if (det <= 0) {
        tv = v0 - origin;
        det = -det;
    }
    if (det < leastDeterminant) return {};
    const double u = dot(tv, pv);
    // u and v are barycentric weights times det, so the range 0 to det stands for 0 to 1 without a
    // division.
    if (u < 0 || u > det) return {};
    const Vector3 qv = crossProduct(tv, e1);
    const double v = dot(direction, qv);
    if (v < 0 || u + v > det) return {};
    return {true, dot(e2, qv) / det};
}

TriangleHit intersectTriangle(const Point& origin, const Point& direction, const Point& v0,
                              const Point& v1, const Point& v2)
{
    return intersectTriangle(toVector(origin), toVector(direction), toVector(v0), toVector(v1),
                             toVector(v2));
}

bool liesOnTriangle(const Point& p, const Point& v0, const Point& v1, const Point& v2)
{
    const Vector3 e1 = toVector(v1) - toVector(v0);
    const Vector3 e2 = toVector(v2) - toVector(v0);
    const Vector3 n = crossProduct(e1, e2);
    const double doubleAreaSquared = dot(n, n);
    // A not-a-number area also fails this comparison and is refused.
    if (!(doubleAreaSquared > 0)) return false;
    const Vector3 w = toVector(p) - toVector(v0);
    // |w·n| / |n| is p's distance from the plane; comparing with tolerance × |n| avoids the
    // division.
    if (std::fabs(dot(w, n)) > onPlaneTolerance * std::sqrt(doubleAreaSquared)) return false;
    const double b1 = dot(crossProduct(w, e2), n) / doubleAreaSquared;
    const double b2 = dot(crossProduct(e1, w), n) / doubleAreaSquared;
    return b1 >= -onTriangleSlack && b2 >= -onTriangleSlack && b1 + b2 <= 1 + onTriangleSlack;
}
