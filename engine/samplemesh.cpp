/*
 * Covers a scene triangle with evenly spaced sample points and links them into sub-triangles. The
 * triangle is first laid flat in its own plane. Edge points and a series of smaller copies
 * shrinking towards the incentre are placed there, then sorted and stripped of exact duplicates.
 * The set is triangulated in the plane, and each point is mapped back into space and merged into
 * the triangle's point list. Sub-triangles are stored with list indices and a common winding.
 */
#include "engine/samplemesh.h"

#include "engine/delaunay.h"
#include "engine/nearpointindex.h"
#include "engine/pointops.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

// Linear interpolation: share 0 gives from, share 1 gives to.
PlanePoint along(const PlanePoint& from, const PlanePoint& to, double share)
{
    return {from.u + (to.u - from.u) * share, from.v + (to.v - from.v) * share};
}

// The triangle laid into its own plane: corner0 at the origin, corner1 on the positive u axis,
// corner2 above it.
struct TriangleFrame {
    PlanePoint corner0;
    PlanePoint corner1;
    PlanePoint corner2;
    PlanePoint incentre;
    double area = 0;
    double perimeter = 0;
};

// Side a lies opposite corner0, b opposite corner1 and c opposite corner2, so c is the edge along
// the u axis.
TriangleFrame frameOf(const SceneTriangle& triangle)
{
    const double a = length(toVector(triangle.corner2) - toVector(triangle.corner1));
    const double b = length(toVector(triangle.corner2) - toVector(triangle.corner0));
    const double c = length(toVector(triangle.corner1) - toVector(triangle.corner0));
    const double s = (a + b + c) / 2;
    TriangleFrame frame;
    frame.perimeter = a + b + c;
    // Rounding can make Heron's product slightly negative for a flat triangle.
    frame.area = std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
    frame.corner1 = {c, 0};
    // The law of cosines gives corner2's foot along the base, and its height is twice the area
    // over the base c.
    frame.corner2 = {(c * c + b * b - a * a) / (2 * c), 2 * frame.area / c};
    // The incentre weights each corner by its opposite side; corner0 sits at the origin, so its
    // a-weighted term drops out.
    frame.incentre = {(b * frame.corner1.u + c * frame.corner2.u) / frame.perimeter,
                      (b * frame.corner1.v + c * frame.corner2.v) / frame.perimeter};
    return frame;
}

// In single precision, as the points are: an edge of exactly ten spacings must not gain an
// eleventh part from the last bits of a double.
int divisions(const PlanePoint& from, const PlanePoint& to, float spacing)
{
    return int(std::ceil(float(std::hypot(to.u - from.u, to.v - from.v)) / spacing));
}

void addDivisionPoints(std::vector<PlanePoint>& points, const PlanePoint& from,
                       const PlanePoint& to, int parts)
{
    // Only the parts' inner ends are added, so corners are not added again here. For parts 4 the
    // points at 1/4, 2/4 and 3/4 of the edge are added.
    for (int k = 1; k < parts; ++k)
        points.push_back(
            {from.u + (to.u - from.u) * k / parts, from.v + (to.v - from.v) * k / parts});
}

void addTriangleOutline(std::vector<PlanePoint>& points, const PlanePoint& corner0,
                        const PlanePoint& corner1, const PlanePoint& corner2, float spacing)
{
    const int firstParts = divisions(corner0, corner1, spacing);
    if (firstParts == 0) std::puts("error x/0");
    addDivisionPoints(points, corner0, corner1, firstParts);
    addDivisionPoints(points, corner0, corner2, divisions(corner0, corner2, spacing));
    addDivisionPoints(points, corner2, corner1, divisions(corner2, corner1, spacing));
}

// The sample points in the frame, ascending by u, then v, each once.
std::vector<PlanePoint> samplePoints(const TriangleFrame& frame, float spacing)
{
    std::vector<PlanePoint> points{frame.corner0, frame.corner1, frame.corner2};
    addTriangleOutline(points, frame.corner0, frame.corner1, frame.corner2, spacing);
    // 2 * area / perimeter is the inradius. With inradius 1 and spacing 0.4 this gives floor(2.5)
    // + 1 = 3, so inner outlines lie at shares 1/3 and 2/3 towards the incentre.
    const int layers = int(std::floor(2 * frame.area / frame.perimeter / spacing)) + 1;
    for (int layer = 1; layer < layers; ++layer) {
        const double share = double(layer) / layers;
        const PlanePoint corner0 = along(frame.corner0, frame.incentre, share);
        const PlanePoint corner1 = along(frame.corner1, frame.incentre, share);
        const PlanePoint corner2 = along(frame.corner2, frame.incentre, share);
        points.insert(points.end(), {corner0, corner1, corner2});
        addTriangleOutline(points, corner0, corner1, corner2, spacing);
    }
    points.push_back(frame.incentre);

    std::sort(points.begin(), points.end(), [](const PlanePoint& p, const PlanePoint& q) {
        return p.u < q.u || (p.u == q.u && p.v < q.v);
    });
    // std::unique drops only adjacent equal points, so the sort must come first; points that
    // differ in the last bits are both kept.
    points.erase(std::unique(points.begin(), points.end(),
                             [](const PlanePoint& p, const PlanePoint& q) {
                                 return p.u == q.u && p.v == q.v;
                             }),
                 points.end());
    return points;
}

// Back from the frame to the triangle in space, along the horizontal line through the point.
Point spacePoint(const SceneTriangle& triangle, const TriangleFrame& frame, const PlanePoint& p)
{
    // t runs from 0 on the base edge to 1 at corner2; the left and right points lie on the edges
    // corner0-corner2 and corner1-corner2 at that height.
    const double t = p.v / frame.corner2.v;
    // At the apex both edges meet, so uRight - uLeft would be zero.
    if (t == 1) return Point(triangle.corner2.x, triangle.corner2.y, triangle.corner2.z);
    const Point left = lerpPoint(triangle.corner0, triangle.corner2, float(t));
    const Point right = lerpPoint(triangle.corner1, triangle.corner2, float(t));
    const double uLeft = frame.corner0.u + (frame.corner2.u - frame.corner0.u) * t;
    const double uRight = frame.corner1.u + (frame.corner2.u - frame.corner1.u) * t;
    return lerpPoint(left, right, float((p.u - uLeft) / (uRight - uLeft)));
}

// Twice the signed area of e, g, h in the frame, positive when they turn counter-clockwise.
double turn(const PlanePoint& e, const PlanePoint& g, const PlanePoint& h)
{
    return (g.u - e.u) * (h.v - e.v) - (g.v - e.v) * (h.u - e.u);
}

} // namespace

void buildTriangleMesh(SceneTriangle& triangle, float spacing)
{
    if (!(spacing > 0) || !std::isfinite(spacing)) return;
    const TriangleFrame frame = frameOf(triangle);
    // A flat triangle has no frame to map back from.
    if (!(frame.corner2.v > 0) || !std::isfinite(frame.corner2.u) ||
        !std::isfinite(frame.corner2.v))
        return;

    const std::vector<PlanePoint> points = samplePoints(frame, spacing);
    const std::vector<PlaneTriangle> triangles = triangulate(points);

    // The first three points of the set also go to the exact occlusion test.
    std::vector<int> listIndex(points.size());
    NearPointIndex nearPoints(triangle.points);
    for (std::size_t k = 0; k < points.size(); ++k) {
        Point point = spacePoint(triangle, frame, points[k]);
        // After the sort these are the three points lowest in u, then v, not necessarily the
        // corners.
        point.exactTest = k < 3;
        // listIndex maps each frame point to its index in triangle.points, which is what the
        // sub-triangles store.
        listIndex[k] = nearPoints.findOrAppend(triangle.points, point);
    }

    triangle.subTriangles.reserve(triangle.subTriangles.size() + triangles.size());
    for (const PlaneTriangle& t : triangles) {
        const double orientation = turn(points[t.a], points[t.b], points[t.c]);
        // corner0, corner1, corner2 run counter-clockwise in the frame, since corner2.v > 0.
        // Swapping b and c for a clockwise or NaN turn gives every sub-triangle that same winding.
        if (orientation < 0 || std::isnan(orientation))
            triangle.subTriangles.emplace_back(listIndex[t.a], listIndex[t.c], listIndex[t.b], 0);
        else
            triangle.subTriangles.emplace_back(listIndex[t.a], listIndex[t.b], listIndex[t.c], 0);
    }
}

bool buildSampleMeshes(SceneStore& store, const DaruziziParameters& parameters)
{
    // The spacing is checked here too so that a bad value is reported as false before any triangle
    // is visited.
    if (!(parameters.sampleSpacing > 0) || !std::isfinite(parameters.sampleSpacing)) return false;
    for (SceneTriangle& triangle : store)
        if (triangle.analysed && triangle.visible)
            buildTriangleMesh(triangle, parameters.sampleSpacing);
    return true;
}
