/*
 * Cuts the sample meshes of each stored triangle along the lines where a point's sun steps, scaled
 * to bandCount bands, reach a whole number. cutIntoBands finds each live sub-triangle whose
 * corners fall in different bands, retires it, and walks its edges in order; edgeBandCrossings
 * adds a point at each whole-number crossing, and appendBandPolygons fans each band's part of that
 * outline into new sub-triangles. New points and sub-triangles are gathered per stored triangle
 * and appended after it is done.
 */
#include "engine/banding.h"

#include "engine/pointops.h"

#include <cmath>

namespace
{

// Scales sun steps onto 0 to bands; with 48 steps and 4 bands, 30 steps give 120 / 48 = 2.5, which
// is band 2.
float bandValue(const Point& p, int bands, int steps)
{
    return float(p.sunSteps * bands) / float(steps);
}

// The outline entries within band j (values j - 1 to j) form a convex polygon in outline
// order; a fan from its first entry tiles it, whatever the number of entries.
void appendBandPolygons(const std::vector<BoundaryEntry>& boundary, int bands,
                        std::vector<SubTriangle>& newSubTriangles)
{
    // Whole-valued entries fall in both neighbouring bands, so adjacent polygons share their
    // crossing points. Example: outline a 0.5, x 1, b 1.5, y 1, c 0.5 gives band 1 the polygon a,
    // x, y, c (two triangles) and band 2 the polygon x, b, y (one).
    std::vector<int> polygon;
    for (int j = 0; j <= bands; ++j) {
        polygon.clear();
        for (const BoundaryEntry& entry : boundary)
            if (entry.value >= float(j - 1) && entry.value <= float(j))
                polygon.push_back(entry.index);
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
            newSubTriangles.emplace_back(polygon[0], polygon[i], polygon[i + 1], 0);
    }
}

} // namespace

void edgeBandCrossings(int bands, int steps, const Point& start, const Point& end,
                       int firstNewIndex, std::vector<BoundaryEntry>& boundary,
                       std::vector<Point>& newPoints)
{
    const float e = bandValue(start, bands, steps);
    const float d = bandValue(end, bands, steps);
    const bool rising = d >= e;
    // Rising edges take whole values from ceil(e) up to but not including ceil(d), falling ones
    // from floor(e) down to just above floor(d), so the end corner is never added here; the next
    // edge pushes it as its start. For 0.5 to 2.5 that is 1 and 2; for 2.5 to 0.5 it is 2 and 1.
    // Equal ends give no crossing, so d - e is never zero below.
    int h = int(rising ? std::ceil(e) : std::floor(e));
    const int g = int(rising ? std::ceil(d) : std::floor(d));
    const int direction = rising ? 1 : -1;
    while (h != g) {
        Point crossing = lerpPoint(start, end, (float(h) - e) / (d - e));
        // Integer division gives the sun steps for boundary h; with 48 steps and 4 bands, h 3
        // gives 36.
        crossing.sunSteps = steps * h / bands;
        // New points go after the triangle's existing points, from firstNewIndex on, so the index
        // is built from that start and the position findOrAppendExact reports.
        const int index = firstNewIndex - 1 + findOrAppendExact(newPoints, crossing);
        boundary.push_back({float(h), index});
        h += direction;
    }
}

void cutIntoBands(SceneStore& store, const DaruziziParameters& parameters)
{
    const int steps = parameters.sampleCount;
    const int bands = parameters.bandCount;
    // Nothing is cut when either count is zero or negative; steps is the divisor in bandValue.
    if (steps <= 0 || bands <= 0) return;

    std::vector<BoundaryEntry> boundary;
    for (SceneTriangle& triangle : store) {
        const int firstNewIndex = int(triangle.points.size());
        std::vector<Point> newPoints;
        // Kept apart and appended after the loop, because growing points or subTriangles inside it
        // would invalidate the range-for and the references a, b and c.
        std::vector<SubTriangle> newSubTriangles;
        for (SubTriangle& sub : triangle.subTriangles) {
            if (isRetired(sub)) continue;
            const int corners[3] = {sub.a, sub.b, sub.c};
            const Point& a = triangle.points[std::size_t(sub.a)];
            const Point& b = triangle.points[std::size_t(sub.b)];
            const Point& c = triangle.points[std::size_t(sub.c)];
            if (isInvalid(a) || isInvalid(b) || isInvalid(c)) continue;
            // Left whole when all three corners truncate to the same band.
            const int band = int(bandValue(a, bands, steps));
            if (int(bandValue(b, bands, steps)) == band && int(bandValue(c, bands, steps)) == band)
                continue;
            retire(sub);
            boundary.clear();
            // Walks a to b to c and back to a, pushing each corner and then the crossings on its
            // outgoing edge, so boundary holds the outline in order, as the fans need.
            for (int i = 0; i < 3; ++i) {
                const Point& start = triangle.points[std::size_t(corners[i])];
                const Point& end = triangle.points[std::size_t(corners[(i + 1) % 3])];
                boundary.push_back({bandValue(start, bands, steps), corners[i]});
                edgeBandCrossings(bands, steps, start, end, firstNewIndex, boundary, newPoints);
            }
            appendBandPolygons(boundary, bands, newSubTriangles);
        }
        triangle.subTriangles.insert(triangle.subTriangles.end(), newSubTriangles.begin(),
                                     newSubTriangles.end());
        triangle.points.insert(triangle.points.end(), newPoints.begin(), newPoints.end());
    }
}
