#include "model/modeltriangle.h"

#include "model/status.h"
#include "model/vector3.h"

#include <cmath>

namespace
{

// Every level quarters a piece's area, so a subdivision that fits the id range ends within 13
// levels; a chain going deeper has pieces whose area never falls (not-a-number, overflow).
constexpr int maxSubdivisionDepth = 24;

float cornerArea(const Point& a, const Point& b, const Point& c)
{
    return triangleArea(distance(b, c), distance(a, c), distance(b, a));
}

// Cuts v0 v1 v2 into four at its edge midpoints and hands every piece whose area is at most the
// threshold to takePiece, recursing into the others in place (depth first, fixed piece order).
// Stops with false when takePiece refuses a piece or the recursion runs too deep.
template <class TakePiece>
bool subdivideTriangle(const Point& v0, const Point& v1, const Point& v2, float threshold,
                       int depth, TakePiece& takePiece)
{
    if (depth > maxSubdivisionDepth) return false;
    const Point m01 = midpoint(v0, v1);
    const Point m12 = midpoint(v1, v2);
    const Point m02 = midpoint(v0, v2);
    const Point* const pieces[4][3] = {
        {&v0, &m01, &m02}, {&m01, &v1, &m12}, {&m01, &m12, &m02}, {&m12, &v2, &m02}};
    for (const auto& piece : pieces) {
        const bool small = threshold >= cornerArea(*piece[0], *piece[1], *piece[2]);
        const bool done = small ? takePiece(*piece[0], *piece[1], *piece[2])
                                : subdivideTriangle(*piece[0], *piece[1], *piece[2], threshold,
                                                    depth + 1, takePiece);
        if (!done) return false;
    }
    return true;
}

} // namespace

float triangleArea(float a, float b, float c)
{
    const float s = (a + b + c) * 0.5f;
    return std::sqrt((s - a) * s * (s - b) * (s - c));
}

int addModelTriangle(SceneStore& store, int faceIndex, bool analysed, const Point& a,
                     const Point& b, const Point& c, float maxTriangleArea, int& triangleCounter,
                     long long triangleLimit)
{
    const float area = cornerArea(a, b, c);
    if (double(area) < 0.00001) return Status::ok;
    const long long freeIds = triangleLimit - (triangleCounter + 1LL);
    // A not-a-number area (or limit) passes neither test below: the triangle is dropped.
    if (area <= maxTriangleArea) {
        if (freeIds < 1) return Status::tooManyTriangles;
        store.emplace_back(faceIndex, ++triangleCounter, analysed, a, b, c);
    } else if (area > maxTriangleArea) {
        // Count the pieces first so that a refused triangle leaves nothing behind.
        if (!std::isfinite(area)) return Status::tooManyTriangles;
        // The pieces cover the area with at most the limit each: a triangle worth twice the
        // free ids cannot fit, refused without walking millions of pieces first.
        if (double(area) / double(maxTriangleArea) > 2.0 * double(freeIds))
            return Status::tooManyTriangles;
        long long pieceCount = 0;
        auto countPiece = [&](const Point&, const Point&, const Point&) {
            return ++pieceCount <= freeIds;
        };
        if (!subdivideTriangle(a, b, c, maxTriangleArea, 0, countPiece))
            return Status::tooManyTriangles;
        auto storePiece = [&](const Point& p0, const Point& p1, const Point& p2) {
            store.emplace_back(faceIndex, ++triangleCounter, analysed, p0, p1, p2);
            return true;
        };
        subdivideTriangle(a, b, c, maxTriangleArea, 0, storePiece);
    }
    return Status::ok;
}
