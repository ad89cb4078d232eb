/*
 * Flattens the scene store into plain float arrays for drawing. Triangles that were not analysed
 * go to the edge corners. Analysed ones go to the face corners with one hour class pushed per
 * face, so faceClasses holds one entry for every nine floats of faceCorners.
 */
#include "viewer/resultgeometry.h"

#include "model/hourclass.h"

namespace
{

void appendCorner(std::vector<float>& corners, const Point& p)
{
    corners.push_back(p.x);
    corners.push_back(p.y);
    corners.push_back(p.z);
}

void appendTriangle(std::vector<float>& corners, const Point& a, const Point& b, const Point& c)
{
    appendCorner(corners, a);
    appendCorner(corners, b);
    appendCorner(corners, c);
}

} // namespace

ResultGeometry buildResultGeometry(const SceneStore& store, const DaruziziParameters& parameters)
{
    // span is the number of analysed hours, e.g. 8 to 16 gives 8, and goes with the sample count
    // to hourClass for each piece.
    const float span = parameters.endHour - parameters.startHour;
    const int sampleCount = parameters.sampleCount;
    ResultGeometry geometry;
    for (const SceneTriangle& triangle : store) {
        if (!triangle.analysed) {
            appendTriangle(geometry.edgeCorners, triangle.corner0, triangle.corner1,
                           triangle.corner2);
            continue;
        }
        if (triangle.subTriangles.empty()) {
            appendTriangle(geometry.faceCorners, triangle.corner0, triangle.corner1,
                           triangle.corner2);
            // One class goes in per face here as well, so the pairing of faces and classes holds.
            geometry.faceClasses.push_back(unsunnedHourClass);
            continue;
        }
        const auto& points = triangle.points;
        const int pointCount = static_cast<int>(points.size());
        for (const SubTriangle& sub : triangle.subTriangles) {
            // Retired pieces are skipped before any push, so a skipped piece adds neither corners
            // nor a class.
            if (isRetired(sub)) continue;
            // A broken index would read outside the point list; such a piece is left out.
            if (sub.a < 0 || sub.b < 0 || sub.c < 0 || sub.a >= pointCount || sub.b >= pointCount ||
                sub.c >= pointCount)
                continue;
            const Point& a = points[sub.a];
            const Point& b = points[sub.b];
            const Point& c = points[sub.c];
            appendTriangle(geometry.faceCorners, a, b, c);
            // The class comes from the sun step counts of the piece's three corners, judged
            // against the span and the sample count.
            geometry.faceClasses.push_back(static_cast<std::int8_t>(
                hourClass(a.sunSteps, b.sunSteps, c.sunSteps, span, sampleCount)));
        }
    }
    return geometry;
}
