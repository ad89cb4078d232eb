#include "engine/visibility.h"

#include "engine/pointops.h"

#include <array>
#include <cmath>
#include <optional>

namespace
{

constexpr int sunlit = 1;
constexpr int shadowed = -1;
constexpr std::uint32_t noEntry = 0x1000000; // one above the largest triangle id
// A shading triangle must lie clearly in front of the point, not through it.
constexpr double leastShadowDistance = 1e-5;
// How far off a triangle, in model units across and as a share of it along, a point may lie
// and still lie on it: points of two faces on their shared edge are rounded apart.
constexpr double onPlaneTolerance = 0.01;
constexpr double onTriangleSlack = 1e-5;

struct Vector {
    double x, y, z;
};

Vector operator-(const Point& p, const Point& q)
{
    return {double(p.x) - q.x, double(p.y) - q.y, double(p.z) - q.z};
}

Vector toVector(const Point& p)
{
    return {p.x, p.y, p.z};
}

double dot(const Vector& u, const Vector& v)
{
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

Vector crossProduct(const Vector& u, const Vector& v)
{
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

struct WindowPosition {
    double x, y;
};

// The window coordinates OpenGL gives the point under the buffer's matrices (column-major),
// or nothing when the point lies in the projection's plane at infinity.
std::optional<WindowPosition> projectToWindow(const Point& p, const RenderData& data)
{
    const double object[4] = {p.x, p.y, p.z, 1.0};
    double eye[4];
    double clip[4];
    for (int row = 0; row < 4; ++row) {
        eye[row] = 0;
        for (int column = 0; column < 4; ++column)
            eye[row] += data.modelView[column * 4 + row] * object[column];
    }
    for (int row = 0; row < 4; ++row) {
        clip[row] = 0;
        for (int column = 0; column < 4; ++column)
            clip[row] += data.projection[column * 4 + row] * eye[column];
    }
    if (clip[3] == 0.0) return std::nullopt;
    const double ndcX = clip[0] / clip[3];
    const double ndcY = clip[1] / clip[3];
    return WindowPosition{data.viewport[0] + data.viewport[2] * (ndcX + 1) * 0.5,
                          data.viewport[1] + data.viewport[3] * (ndcY + 1) * 0.5};
}

struct Neighbourhood {
    std::array<std::uint32_t, 9> ids;
    int count = 0;
};

// The distinct triangles seen in the 3 x 3 pixels around the point's pixel. Ids the store does
// not hold are treated as background, so a stray pixel can never index past the store.
Neighbourhood idsAround(const Point& p, const RenderData& data, std::size_t triangleCount)
{
    Neighbourhood around;
    around.ids.fill(noEntry);
    const int edge = data.image.edge();
    const std::optional<WindowPosition> window = projectToWindow(p, data);
    if (!window) return around;
    const double columnValue = std::trunc(window->x);
    const double rowValue = std::trunc(edge - window->y);
    // Beyond one pixel outside the buffer every neighbour is background; this also keeps
    // huge or not-a-number positions away from the integer conversion.
    if (!(columnValue >= -1 && columnValue <= edge && rowValue >= -1 && rowValue <= edge))
        return around;
    const int column = int(columnValue);
    const int row = int(rowValue);
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c) {
            const std::uint32_t id = data.image.id(c, r);
            if (id == ItemBuffer::background || id >= triangleCount) continue;
            bool listed = false;
            for (int i = 0; i < around.count; ++i)
                listed = listed || around.ids[i] == id;
            if (!listed) around.ids[around.count++] = id;
        }
    return around;
}

// Whether p lies on the triangle: on an edge it shares with the point's own triangle, or on
// a coplanar triangle. Such a triangle can show around the point without shading it.
bool liesOn(const Point& p, const SceneTriangle& triangle)
{
    const Vector e1 = triangle.corner1 - triangle.corner0;
    const Vector e2 = triangle.corner2 - triangle.corner0;
    const Vector n = crossProduct(e1, e2);
    const double doubleAreaSquared = dot(n, n);
    if (!(doubleAreaSquared > 0)) return false;
    const Vector w = p - triangle.corner0;
    if (std::fabs(dot(w, n)) > onPlaneTolerance * std::sqrt(doubleAreaSquared)) return false;
    const double b1 = dot(crossProduct(w, e2), n) / doubleAreaSquared;
    const double b2 = dot(crossProduct(e1, w), n) / doubleAreaSquared;
    return b1 >= -onTriangleSlack && b2 >= -onTriangleSlack && b1 + b2 <= 1 + onTriangleSlack;
}

enum class BufferVerdict { lit, shaded, rayTest };

BufferVerdict judgeNeighbourhood(const Point& p, const SceneTriangle& owner,
                                 const Neighbourhood& around, const SceneStore& store)
{
    if (around.count == 0) return BufferVerdict::lit;
    const int firstFace = store[around.ids[0]].faceIndex;
    bool oneFace = true;
    bool touchesOwnFace = false;
    for (int i = 0; i < around.count; ++i) {
        const int face = store[around.ids[i]].faceIndex;
        oneFace = oneFace && face == firstFace;
        touchesOwnFace = touchesOwnFace || face == owner.faceIndex;
    }
    if (oneFace && firstFace == owner.faceIndex) return BufferVerdict::lit;
    // Where the own face shows beside others the point may sit on an edge the buffer cannot
    // resolve; points flagged for it are always settled by the ray.
    if ((!oneFace && touchesOwnFace) || p.exactTest) return BufferVerdict::rayTest;
    // On the edge it shares with another face a point may show only that face's pixels.
    for (int i = 0; i < around.count; ++i)
        if (liesOn(p, store[around.ids[i]])) return BufferVerdict::rayTest;
    return BufferVerdict::shaded;
}

bool shadedByNeighbour(const Point& p, const SceneTriangle& owner, const Point& sunDirection,
                       const Neighbourhood& around, const SceneStore& store)
{
    for (int i = 0; i < around.count; ++i) {
        const SceneTriangle& other = store[around.ids[i]];
        // Triangles of the point's own face, or ones the point lies on, cannot shade it.
        if (other.faceIndex == owner.faceIndex || liesOn(p, other) ||
            findNear(other.points, p) >= 0)
            continue;
        const TriangleHit hit =
            intersectTriangle(p, sunDirection, other.corner0, other.corner1, other.corner2);
        if (hit.hit && hit.t > leastShadowDistance) return true;
    }
    return false;
}

void recordLatestStep(Point& p, int step)
{
    int seen = __atomic_load_n(&p.lastStep, __ATOMIC_RELAXED);
    while (seen < step && !__atomic_compare_exchange_n(&p.lastStep, &seen, step, true,
                                                       __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
}

} // namespace

TriangleHit intersectTriangle(const Point& origin, const Point& direction, const Point& v0,
                              const Point& v1, const Point& v2)
{
    const Vector e1 = v1 - v0;
    const Vector e2 = v2 - v0;
    const Vector d = toVector(direction);
    const Vector pv = crossProduct(d, e2);
    double det = dot(e1, pv);
    // Both windings: flip the frame instead of rejecting back faces.
    Vector tv = origin - v0;
    if (det <= 0) {
        tv = v0 - origin;
        det = -det;
    }
    if (det < 1e-9) return {};
    const double u = dot(tv, pv);
    if (u < 0 || u > det) return {};
    const Vector qv = crossProduct(tv, e1);
    const double v = dot(d, qv);
    if (v < 0 || u + v > det) return {};
    return {true, dot(e2, qv) / det};
}

int evaluatePoint(Point& point, int& evaluatedStep, const SceneTriangle& owner, const SunView& sun,
                  const SceneStore& store, long long& exactTests)
{
    if (isInvalid(point) || evaluatedStep == sun.step) return 0;
    evaluatedStep = sun.step;
    recordLatestStep(point, sun.step);

    // A sun at or below the horizon lights nothing, whatever the buffer shows.
    if (sun.direction.z <= 0) return shadowed;

    const Neighbourhood around = idsAround(point, *sun.buffer, store.size());
    switch (judgeNeighbourhood(point, owner, around, store)) {
    case BufferVerdict::lit:
        break;
    case BufferVerdict::shaded:
        return shadowed;
    case BufferVerdict::rayTest:
        ++exactTests;
        if (shadedByNeighbour(point, owner, sun.direction, around, store)) return shadowed;
        break;
    }
    setStep(point, sun.step);
    return sunlit;
}
