#pragma once

#include "model/point.h"
#include "model/vector3.h"

// The one ray-triangle test of the system, in double precision, and the test of a point
// lying on a triangle.

// Below this |determinant| the ray runs along the triangle's plane and meets nothing.
constexpr double leastDeterminant = 1e-9;

struct TriangleHit {
    bool hit = false;
    double t = 0;
};

// Two-sided on purpose: a wall shades the point whichever way its face is wound. t may be
// negative (the triangle lies behind the origin); callers decide which t count.
TriangleHit intersectTriangle(const Vector3& origin, const Vector3& direction, const Vector3& v0,
                              const Vector3& v1, const Vector3& v2);
TriangleHit intersectTriangle(const Point& origin, const Point& direction, const Point& v0,
                              const Point& v1, const Point& v2);

// How far off a triangle's plane, in model units, a point may lie and still lie on it.
constexpr double onPlaneTolerance = 0.01;

// Whether p lies on the triangle v0 v1 v2, within a hundredth of a model unit of its plane and
// a hair outside its edges: points of two faces on their shared edge are rounded apart.
bool liesOnTriangle(const Point& p, const Point& v0, const Point& v1, const Point& v2);
