/*
 * For each scene triangle, walks the live sub-triangles, splits those whose three vertices lie in
 * different bands, and appends the new points and sub-triangles only once the walk is done.
 */
#include "engine/refinement.h"

#include "engine/pointops.h"

void refineMixedSubTriangles(SceneStore& store, const DaruziziParameters& parameters)
{
    const int steps = parameters.sampleCount;
    const int bands = parameters.bandCount;
    if (steps <= 0 || bands <= 0) return;
    // This is integer division: with 48 steps and 4 bands, 13 sunlit steps give 52 / 48, which is
    // band 1.
    const auto bandOf = [steps, bands](const Point& p) { return p.sunSteps * bands / steps; };

    for (SceneTriangle& triangle : store) {
        // New points are collected apart so that indices stay put while the list is walked.
        const int firstNewIndex = int(triangle.points.size());
        std::vector<Point> newPoints;
        std::vector<SubTriangle> newSubTriangles;
        const auto enter = [&](const Point& p) {
            // findOrAppendExact is 1-based, so with 10 existing points the first new point gets 10
            // - 1 + 1 = 10, which is its index once appended to points.
            return firstNewIndex - 1 + findOrAppendExact(newPoints, p);
        };
        for (SubTriangle& sub : triangle.subTriangles) {
            if (isRetired(sub)) continue;
            const Point& a = triangle.points[std::size_t(sub.a)];
            const Point& b = triangle.points[std::size_t(sub.b)];
            const Point& c = triangle.points[std::size_t(sub.c)];
            if (bandOf(a) == bandOf(b) && bandOf(b) == bandOf(c)) continue;
            retire(sub);
            const int ab = enter(midpoint(a, b));
            const int bc = enter(midpoint(b, c));
            const int ca = enter(midpoint(c, a));
            newSubTriangles.emplace_back(sub.a, ab, ca, 0);
            newSubTriangles.emplace_back(ab, bc, ca, 1);
            newSubTriangles.emplace_back(ab, sub.b, bc, 0);
            newSubTriangles.emplace_back(ca, bc, sub.c, 0);
        }
        // Sub-triangles appended here are not revisited in this call, and appending only now keeps
        // the references sub, a, b and c valid throughout the walk.
        triangle.subTriangles.insert(triangle.subTriangles.end(), newSubTriangles.begin(),
                                     newSubTriangles.end());
        triangle.points.insert(triangle.points.end(), newPoints.begin(), newPoints.end());
    }
}
