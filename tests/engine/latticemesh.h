#pragma once

// Regular sample meshes for the engine tests, independent of the real mesh builder.

#include "engine/pointops.h"
#include "model/scenetriangle.h"

#include <cmath>
#include <map>
#include <utility>

namespace fixture
{

// Covers the triangle with the lattice of points corner0 + i/n (corner1 - corner0) +
// j/n (corner2 - corner0), i + j <= n, cut into n^2 counter-clockwise sub-triangles of pass
// 0. The corners stay at indices 0, 1, 2 with their exact-test flags.
inline void latticeMesh(SceneTriangle& triangle, int n)
{
    const Point& a = triangle.corner0;
    const Point& b = triangle.corner1;
    const Point& c = triangle.corner2;
    std::map<std::pair<int, int>, int> indexOf{{{0, 0}, 0}, {{n, 0}, 1}, {{0, n}, 2}};
    const auto at = [&](int i, int j) {
        const auto found = indexOf.find({i, j});
        if (found != indexOf.end()) return found->second;
        const float u = float(i) / float(n);
        const float v = float(j) / float(n);
        triangle.points.emplace_back(a.x + u * (b.x - a.x) + v * (c.x - a.x),
                                     a.y + u * (b.y - a.y) + v * (c.y - a.y),
                                     a.z + u * (b.z - a.z) + v * (c.z - a.z));
        const int index = int(triangle.points.size()) - 1;
        indexOf[{i, j}] = index;
        return index;
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + j < n; ++i) {
            // Points are numbered in this order: never inside one call's argument list.
            const int here = at(i, j);
            const int right = at(i + 1, j);
            const int above = at(i, j + 1);
            triangle.subTriangles.emplace_back(here, right, above);
            if (i + j + 1 < n) triangle.subTriangles.emplace_back(right, at(i + 1, j + 1), above);
        }
}

inline double triangleArea(const Point& a, const Point& b, const Point& c)
{
    const Point n =
        cross(Point(b.x - a.x, b.y - a.y, b.z - a.z), Point(c.x - a.x, c.y - a.y, c.z - a.z));
    return 0.5 * std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
}

// Total area of the triangle's live (not retired) sub-triangles.
inline double liveArea(const SceneTriangle& triangle)
{
    double area = 0;
    for (const SubTriangle& sub : triangle.subTriangles)
        if (!isRetired(sub))
            area += triangleArea(triangle.points[std::size_t(sub.a)],
                                 triangle.points[std::size_t(sub.b)],
                                 triangle.points[std::size_t(sub.c)]);
    return area;
}

} // namespace fixture
