#include "engine/shadowgrid.h"

#include "engine/pointops.h"
#include "model/raytriangle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double epsilon = std::numeric_limits<double>::epsilon();

// Each of the six terms of a triple product as intersectTriangle computes it (u, v and the
// determinant) passes through at most seven roundings of half an epsilon each, the input
// differences included; four times that bounds the error of the whole product by
// tripleRounding times the product of its factors' 1-norms.
constexpr double tripleRounding = 16 * epsilon;

// Bins per triangle: more bins list fewer triangles each but cost more to fill.
constexpr double cellsPerTriangle = 4;
constexpr int mostCellsAcross = 2048;

// Below this area, as a share of the product of two edges, a projected triangle's outline is
// not used.
constexpr double flattest = 1e-6;

Vector3 scaled(const Vector3& v, double factor)
{
    return {v.x * factor, v.y * factor, v.z * factor};
}

Vector3 unit(const Vector3& v)
{
    return scaled(v, 1 / length(v));
}

double component(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool isFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

ShadowGrid::ShadowGrid(const SceneStore& store, const OcclusionScene& scene,
                       const Point& sunDirection)
    : occluders(scene), sun(sunDirection)
{
    const Vector3 d = toVector(sun);
    if (!isFinite(d) || !(norm1(d) > 0)) return;
    towardsSun = d;
    // Project along the sun onto the plane of the two axes least aligned with it.
    const Vector3 axis = std::fabs(d.x) <= std::fabs(d.y) && std::fabs(d.x) <= std::fabs(d.z)
                             ? Vector3{1, 0, 0}
                         : std::fabs(d.y) <= std::fabs(d.z) ? Vector3{0, 1, 0}
                                                            : Vector3{0, 0, 1};
    acrossX = unit(crossProduct(d, axis));
    acrossY = unit(crossProduct(d, acrossX));

    const double infinity = std::numeric_limits<double>::infinity();
    lower = {infinity, infinity, infinity};
    upper = {-infinity, -infinity, -infinity};
    std::vector<unsigned char> finite(store.size());
    for (std::size_t i = 0; i < store.size(); ++i) {
        const SceneTriangle& t = store[i];
        if (!hasFiniteCorners(t)) continue;
        const Vector3 corners[3] = {toVector(t.corner0), toVector(t.corner1), toVector(t.corner2)};
        finite[i] = 1;
        for (const Vector3& c : corners) {
            lower = {std::min(lower.x, c.x), std::min(lower.y, c.y), std::min(lower.z, c.z)};
            upper = {std::max(upper.x, c.x), std::max(upper.y, c.y), std::max(upper.z, c.z)};
        }
    }
    binned = true;
    if (!(lower.x <= upper.x)) return; // no finite triangle: nothing shades

    // For a point p in the box, |p - corner0| in the 1-norm stays below reach.
    const double reach = norm1(upper - lower);
    const double largest = std::max(norm1(lower), norm1(upper));
    // Rounding of the projections, and the axes' own tilt off the plane normal to the sun
    // times the ray's reach (the widened triangle lies within four reaches of the point), all
    // well inside this margin.
    const double margin = 256 * epsilon * (reach + largest);
    const double sunNorm = norm1(d);
    const double depthMargin = margin * sunNorm;

    for (std::size_t i = 0; i < store.size(); ++i) {
        if (!finite[i]) continue;
        const SceneTriangle& t = store[i];
        const Vector3 v0 = toVector(t.corner0);
        const Vector3 v1 = toVector(t.corner1);
        const Vector3 v2 = toVector(t.corner2);
        const Vector3 e1 = v1 - v0;
        const Vector3 e2 = v2 - v0;
        // The exact test needs |det| >= leastDeterminant as it rounds it; det does not
        // depend on the point, so along this sun the triangle is met by no ray at all, or
        // every ray that is met sees det at least detLow in exact arithmetic.
        const double det = std::fabs(dot(e1, crossProduct(d, e2)));
        const double detError = tripleRounding * norm1(e1) * sunNorm * norm1(e2);
        if (det + 2 * detError < leastDeterminant) continue;
        const double detLow = std::max(det, leastDeterminant) - 2 * detError;
        // The test accepts u >= 0, v >= 0, u + v <= det as rounded; exactly, the barycentric
        // coordinates of the ray's crossing with the plane are then each above -slack, so the
        // crossing lies in the triangle grown about its centroid by 1 + 3 slack. Twice that
        // is kept.
        const double uvError = tripleRounding * sunNorm * reach * (norm1(e1) + norm1(e2));
        const double slack = (uvError + detError) / detLow + 4 * epsilon;
        if (!(detLow > 0) || !(slack < 1)) {
            everywhere.push_back(int(i));
            continue;
        }
        // A triangle flat on the face of the box turned away from the sun (the ground under a
        // sun above) meets every ray from the box at t <= 0 exactly; as rounded, t stays
        // below tError, far short of what shades.
        const double tError = tripleRounding * reach * norm1(e1) * norm1(e2) / detLow;
        const bool tTrusted = tError < 0.5 * leastShadowDistance;
        if (tTrusted && onFaceAwayFromSun(v0, v1, v2, d)) continue;
        const double growth = 1 + 6 * slack;
        const Vector3 centroid =
            scaled(Vector3{v0.x + v1.x + v2.x, v0.y + v1.y + v2.y, v0.z + v1.z + v2.z}, 1.0 / 3);
        const double cx = dot(centroid, acrossX);
        const double cy = dot(centroid, acrossY);
        Footprint footprint;
        footprint.lowX = footprint.lowY = infinity;
        footprint.highX = footprint.highY = -infinity;
        // A shading ray meets the grown triangle at t > 0 exactly when t as rounded is trusted,
        // so further towards the sun than its point; the triangle's deepest corner bounds that.
        const double cd = dot(centroid, d);
        footprint.sunward = tTrusted ? -infinity : infinity;
        double x[3];
        double y[3];
        const Vector3 corners[3] = {v0, v1, v2};
        for (int c = 0; c < 3; ++c) {
            x[c] = cx + growth * (dot(corners[c], acrossX) - cx);
            y[c] = cy + growth * (dot(corners[c], acrossY) - cy);
            footprint.lowX = std::min(footprint.lowX, x[c] - margin);
            footprint.lowY = std::min(footprint.lowY, y[c] - margin);
            footprint.highX = std::max(footprint.highX, x[c] + margin);
            footprint.highY = std::max(footprint.highY, y[c] + margin);
            footprint.sunward =
                std::max(footprint.sunward, cd + growth * (dot(corners[c], d) - cd) + depthMargin);
        }
        footprint.triangle = int(i);
        footprint.face = t.faceIndex;
        footprints.push_back(footprint);
        // The edges are kept twice the margin out: the corners and the point's projection
        // each lie within one margin of their exact places.
        outlines.push_back(outlineOf(x, y, 2 * margin));
    }
    binFootprints();
}

ShadowGrid::Outline ShadowGrid::outlineOf(const double x[3], const double y[3], double margin)
{
    Outline outline;
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    const double span = std::hypot(x[1] - x[0], y[1] - y[0]) * std::hypot(x[2] - x[0], y[2] - y[0]);
    // Too flat a triangle has no orientation that rounding cannot flip.
    const bool oriented = std::fabs(area) > flattest * span;
    for (int edge = 0; edge < 3; ++edge) {
        const int next = (edge + 1) % 3;
        const double ex = x[next] - x[edge];
        const double ey = y[next] - y[edge];
        const double edgeLength = std::hypot(ex, ey);
        if (!oriented || !(edgeLength > 0)) {
            outline.limit[edge] = std::numeric_limits<double>::infinity();
            continue;
        }
        const double side = area > 0 ? 1 / edgeLength : -1 / edgeLength;
        outline.normalX[edge] = ey * side;
        outline.normalY[edge] = -ex * side;
        outline.limit[edge] =
            outline.normalX[edge] * x[edge] + outline.normalY[edge] * y[edge] + margin;
    }
    return outline;
}

void ShadowGrid::binFootprints()
{
    if (footprints.empty()) {
        binStarts.assign(2, 0);
        return;
    }
    originX = originY = std::numeric_limits<double>::infinity();
    farX = farY = -originX;
    for (const Footprint& f : footprints) {
        originX = std::min(originX, f.lowX);
        originY = std::min(originY, f.lowY);
        farX = std::max(farX, f.highX);
        farY = std::max(farY, f.highY);
    }
    const double width = farX - originX;
    const double height = farY - originY;
    const double cells = cellsPerTriangle * double(footprints.size());
    if (width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)) {
        const double across = std::sqrt(cells * width / height);
        columns = int(std::clamp(across, 1.0, double(mostCellsAcross)));
        rows = int(std::clamp(cells / across, 1.0, double(mostCellsAcross)));
        columnsPerUnit = columns / width;
        rowsPerUnit = rows / height;
    }

    // Two passes, counting then filling, keep each bin's entries together in one array.
    binStarts.assign(std::size_t(columns) * std::size_t(rows) + 1, 0);
    const auto forEachCell = [this](const Footprint& f, auto&& visit) {
        const int first = cellOf(f.lowX, f.lowY);
        const int last = cellOf(f.highX, f.highY);
        for (int row = first / columns; row <= last / columns; ++row)
            for (int column = first % columns; column <= last % columns; ++column)
                visit(std::size_t(row * columns + column));
    };
    for (const Footprint& f : footprints)
        forEachCell(f, [this](std::size_t cell) { ++binStarts[cell + 1]; });
    for (std::size_t cell = 1; cell < binStarts.size(); ++cell)
        binStarts[cell] += binStarts[cell - 1];
    binEntries.resize(std::size_t(binStarts.back()));
    std::vector<int> filled(binStarts.begin(), binStarts.end() - 1);
    for (std::size_t i = 0; i < footprints.size(); ++i)
        forEachCell(footprints[i],
                    [&](std::size_t cell) { binEntries[std::size_t(filled[cell]++)] = int(i); });
}

bool ShadowGrid::onFaceAwayFromSun(const Vector3& v0, const Vector3& v1, const Vector3& v2,
                                   const Vector3& d) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const double along = component(d, axis);
        const double face = along > 0 ? component(lower, axis) : component(upper, axis);
        if (along != 0 && component(v0, axis) == face && component(v1, axis) == face &&
            component(v2, axis) == face)
            return true;
    }
    return false;
}

// Monotonic in both coordinates, so a point inside a footprint finds a bin that lists it.
int ShadowGrid::cellOf(double x, double y) const
{
    const int column = std::min(columns - 1, int((x - originX) * columnsPerUnit));
    const int row = std::min(rows - 1, int((y - originY) * rowsPerUnit));
    return row * columns + column;
}

int ShadowGrid::shadingTriangle(const Point& point, int ownFace) const
{
    const Vector3 p = toVector(point);
    // Outside the box the widening's bounds do not hold.
    if (!binned || !(p.x >= lower.x && p.x <= upper.x && p.y >= lower.y && p.y <= upper.y &&
                     p.z >= lower.z && p.z <= upper.z))
        return occluders.shadingTriangle(point, ownFace, sun);
    for (const int triangle : everywhere)
        if (occluders.shadedBy(triangle, point, ownFace, sun)) return triangle;
    const double x = dot(p, acrossX);
    const double y = dot(p, acrossY);
    const double depth = dot(p, towardsSun);
    if (!(x >= originX && x <= farX && y >= originY && y <= farY)) return -1;
    const int cell = cellOf(x, y);
    for (int i = binStarts[std::size_t(cell)]; i < binStarts[std::size_t(cell) + 1]; ++i) {
        const Footprint& f = footprints[std::size_t(binEntries[std::size_t(i)])];
        if (f.face == ownFace || x < f.lowX || x > f.highX || y < f.lowY || y > f.highY ||
            depth >= f.sunward)
            continue;
        const Outline& outline = outlines[std::size_t(binEntries[std::size_t(i)])];
        bool inside = true;
        for (int edge = 0; edge < 3; ++edge)
            inside = inside &&
                     outline.normalX[edge] * x + outline.normalY[edge] * y <= outline.limit[edge];
        if (inside && occluders.shadedBy(f.triangle, point, ownFace, sun)) return f.triangle;
    }
    return -1;
}
