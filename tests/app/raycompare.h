#pragma once

// Compares an analysis with brute force: for every sample point, a ray towards the sun at
// every time step tested in double precision against every triangle of the scene.
#include "engine/pointops.h"
#include "model/raytriangle.h"
#include "tests/app/wholeanalysis.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace raycompare
{

// Rays leave the point's own surface; anything nearer than this is that surface itself.
constexpr double ownSurface = 0.01;
// A point this close to an edge of another face's triangle stands on both faces at once: the
// sun may reach either side of it, and both answers hold.
constexpr double edgeTolerance = 0.01;

inline int bruteForceSteps(const Point& point, const Point& normal, const SceneStore& store,
                           const SunDirectionTable& sun, const DaruziziParameters& parameters)
{
    int steps = 0;
    for (int k = 0; k < parameters.sampleCount; ++k) {
        const Point& d = sun[std::size_t(k)];
        if (d.z <= 0 || std::fabs(cosAngle(normal, d)) < parameters.minIncidenceCos) continue;
        bool shaded = false;
        for (const SceneTriangle& triangle : store) {
            const TriangleHit hit =
                intersectTriangle(point, d, triangle.corner0, triangle.corner1, triangle.corner2);
            if (hit.hit && hit.t > ownSurface) {
                shaded = true;
                break;
            }
        }
        steps += !shaded;
    }
    return steps;
}

inline double distanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b)
{
    const Vector3 ab = b - a;
    const double lengthSquared = dot(ab, ab);
    const double s = lengthSquared > 0 ? std::clamp(dot(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
    const Vector3 nearest{a.x + s * ab.x, a.y + s * ab.y, a.z + s * ab.z};
    return length(p - nearest);
}

inline bool onAnotherFacesEdge(const Point& point, int face, const SceneStore& store)
{
    const Vector3 p = toVector(point);
    for (const SceneTriangle& triangle : store) {
        if (triangle.faceIndex == face) continue;
        const Vector3 corners[3] = {toVector(triangle.corner0), toVector(triangle.corner1),
                                    toVector(triangle.corner2)};
        for (int i = 0; i < 3; ++i)
            if (distanceToSegment(p, corners[i], corners[(i + 1) % 3]) < edgeTolerance) return true;
    }
    return false;
}

struct Agreement {
    int checked = 0;
    int exact = 0;
    int withinOneStep = 0;
    int worst = 0;
    // Points off every edge of other faces, where the answer is not a matter of rounding.
    int offEdges = 0;
    int offEdgesDiffering = 0;
    QString firstOffEdgesDiffering;

    QString summary() const
    {
        return QStringLiteral("%1 points: %2 exact, %3 within one step, worst %4 steps; %5 off "
                              "other faces' edges, %6 of them off %7")
            .arg(checked)
            .arg(exact)
            .arg(withinOneStep)
            .arg(worst)
            .arg(offEdges)
            .arg(offEdgesDiffering)
            .arg(firstOffEdgesDiffering);
    }
};

// Every `stride`-th sample point of the analysis (band-boundary points excluded).
inline Agreement compareWithRays(const WholeAnalysis& analysis, int stride = 1)
{
    Agreement agreement;
    const SceneStore& store = analysis.store;
    int sampleIndex = 0;
    for (const SceneTriangle& triangle : store) {
        if (!triangle.analysed || triangle.subTriangles.empty()) continue;
        const Point normal = unitNormal(triangle.corner0, triangle.corner1, triangle.corner2);
        for (int i = 0; i < analysis.report.samplePointCounts[std::size_t(triangle.index)]; ++i) {
            if (sampleIndex++ % stride != 0) continue;
            const Point& point = triangle.points[std::size_t(i)];
            const int expected =
                bruteForceSteps(point, normal, store, analysis.sunDirections, analysis.parameters);
            const int difference = std::abs(point.sunSteps - expected);
            ++agreement.checked;
            agreement.exact += difference == 0;
            agreement.withinOneStep += difference <= 1;
            agreement.worst = std::max(agreement.worst, difference);
            if (onAnotherFacesEdge(point, triangle.faceIndex, store)) continue;
            ++agreement.offEdges;
            if (difference == 0) continue;
            if (agreement.offEdgesDiffering++ == 0)
                agreement.firstOffEdgesDiffering =
                    QStringLiteral("(first: (%1, %2, %3) of triangle %4, %5 steps, rays %6)")
                        .arg(point.x, 0, 'g', 9)
                        .arg(point.y, 0, 'g', 9)
                        .arg(point.z, 0, 'g', 9)
                        .arg(triangle.index)
                        .arg(point.sunSteps)
                        .arg(expected);
        }
    }
    return agreement;
}

} // namespace raycompare
