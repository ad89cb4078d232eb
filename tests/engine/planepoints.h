#pragma once

#include "engine/planegeometry.h"
#include "engine/samplemesh.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Fixed point sets for the triangulation, sorted by u, then v, without repeats.

// A small linear congruential generator, so that sets are the same on every platform.
class Lcg
{
public:
    explicit Lcg(std::uint32_t seed) : state(seed) {}
    // Uniform in [0, 1).
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }

private:
    std::uint32_t state;
};

inline std::vector<PlanePoint> sortedUnique(std::vector<PlanePoint> points)
{
    const auto less = [](const PlanePoint& p, const PlanePoint& q) {
        return p.u < q.u || (p.u == q.u && p.v < q.v);
    };
    const auto same = [](const PlanePoint& p, const PlanePoint& q) {
        return p.u == q.u && p.v == q.v;
    };
    std::sort(points.begin(), points.end(), less);
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    return points;
}

inline std::vector<PlanePoint> randomPoints(int count, std::uint32_t seed, double width,
                                            double height)
{
    Lcg random(seed);
    std::vector<PlanePoint> points;
    for (int i = 0; i < count; ++i) {
        const double u = random.next() * width;
        points.push_back({u, random.next() * height});
    }
    return sortedUnique(points);
}

// A square grid; every cell's four corners lie on one circle.
inline std::vector<PlanePoint> gridPoints(int columns, int rows, double spacing)
{
    std::vector<PlanePoint> points;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            points.push_back({i * spacing, j * spacing});
    return sortedUnique(points);
}

// The sample points of a triangle lying in the x-y plane with corner0 at the origin and
// corner1 on the x axis, whose own frame is then x-y itself.
inline std::vector<PlanePoint> meshPlanePoints(const Point& corner2, float corner1X, float spacing)
{
    SceneTriangle triangle(0, 0, true, Point(0, 0, 0), Point(corner1X, 0, 0), corner2);
    buildTriangleMesh(triangle, spacing);
    std::vector<PlanePoint> points;
    for (const Point& p : triangle.points)
        points.push_back({p.x, p.y});
    return sortedUnique(points);
}
