#pragma once

#include "model/point.h"

#include <cmath>

// Double-precision vectors for geometry that must not lose what float coordinates hold.
struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline Vector3 toVector(const Point& p)
{
    return {p.x, p.y, p.z};
}

inline Vector3 operator-(const Vector3& u, const Vector3& v)
{
    return {u.x - v.x, u.y - v.y, u.z - v.z};
}

inline double dot(const Vector3& u, const Vector3& v)
{
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

inline Vector3 crossProduct(const Vector3& u, const Vector3& v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

inline double length(const Vector3& v)
{
    return std::sqrt(dot(v, v));
}

// The sum of the absolute coordinates, which bounds rounding errors simply.
inline double norm1(const Vector3& v)
{
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

// In single precision, as the coordinates are, where results must match float arithmetic.
inline float distance(const Point& p, const Point& q)
{
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    const float dz = p.z - q.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

inline Point midpoint(const Point& p, const Point& q)
{
    return Point((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.z + q.z) * 0.5f);
}
