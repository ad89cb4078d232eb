#include "viewer/orientationbox.h"

#include <cmath>

namespace
{

struct Vector3 {
    double x, y, z;
};

Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 crossProduct(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 transformedCorner(const OrientationBox& box, int corner)
{
    const auto& c = box.corners[corner];
    const auto& m = box.transform;
    return {m[0] * c[0] + m[4] * c[1] + m[8] * c[2] + m[12],
            m[1] * c[0] + m[5] * c[1] + m[9] * c[2] + m[13],
            m[2] * c[0] + m[6] * c[1] + m[10] * c[2] + m[14]};
}

// Möller–Trumbore without back-face culling; returns the ray parameter or a negative value.
double hitDistance(const Vector3& origin, const Vector3& direction, const Vector3& v0,
                   const Vector3& v1, const Vector3& v2)
{
    const Vector3 edge1 = v1 - v0;
    const Vector3 edge2 = v2 - v0;
    const Vector3 p = crossProduct(direction, edge2);
    const double determinant = dot(edge1, p);
    if (std::fabs(determinant) < 1e-9) return -1;
    const Vector3 s = origin - v0;
    const double u = dot(s, p) / determinant;
    if (u < 0 || u > 1) return -1;
    const Vector3 q = crossProduct(s, edge1);
    const double v = dot(direction, q) / determinant;
    if (v < 0 || u + v > 1) return -1;
    return dot(edge2, q) / determinant;
}

} // namespace

std::optional<int> pickSide(const OrientationBox& box, const Point& p, int currentSide)
{
    if (std::fabs(p.x - box.centre[0]) >= box.halfSize ||
        std::fabs(p.y - box.centre[1]) >= box.halfSize)
        return std::nullopt;
    const Vector3 origin{p.x, p.y, p.z};
    const Vector3 down{0, 0, -1};
    int side = currentSide;
    for (int j = 0; j < 12; ++j) {
        const Vector3 v0 = transformedCorner(box, box.triangles[j * 3]);
        const Vector3 v1 = transformedCorner(box, box.triangles[j * 3 + 1]);
        const Vector3 v2 = transformedCorner(box, box.triangles[j * 3 + 2]);
        const double t = hitDistance(origin, down, v0, v1, v2);
        if (t >= 0 && origin.z - t > 0) side = j / 2 + 1;
    }
    return side;
}
