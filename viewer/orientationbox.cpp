/*
 * Finds which side of the orientation box a picked point lies over by casting a ray straight down
 * through the box's twelve triangles, each corner first moved by the box's transform.
 */
#include "viewer/orientationbox.h"

#include "model/raytriangle.h"

#include <cmath>

namespace
{

Vector3 transformedCorner(const OrientationBox& box, int corner)
{
    const auto& c = box.corners[corner];
    const auto& m = box.transform;
    // The matrix is column-major, so translation sits in elements 12 to 14: corner (1, 0, 0) under
    // the identity with translation (5, 0, 0) lands at (6, 0, 0).
    return {m[0] * c[0] + m[4] * c[1] + m[8] * c[2] + m[12],
            m[1] * c[0] + m[5] * c[1] + m[9] * c[2] + m[13],
            m[2] * c[0] + m[6] * c[1] + m[10] * c[2] + m[14]};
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
        const TriangleHit hit = intersectTriangle(origin, down, v0, v1, v2);
        // Only hits above z = 0 count, and later triangles overwrite earlier ones; triangle 5
        // gives side 5 / 2 + 1 = 3.
        if (hit.hit && hit.t >= 0 && origin.z - hit.t > 0) side = j / 2 + 1;
    }
    return side;
}
