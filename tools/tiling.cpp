/*
 * Groups a model's analysed triangles into square plan tiles by centroid and gives each tile the
 * other triangles that can shade it. assignTiles builds the tiles, each with its analysed indices
 * and the plan box and lowest height of those triangles. addSurroundings then uses those bounds,
 * together with the tangent from lowestSunTangent and shadowReach, to pick surrounding triangles.
 * Both functions walk the store in its own order, which keeps each tile's index lists in store
 * order.
 */
#include "tools/tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace
{

// Single-precision corners rounded on the way in: a margin of this many units keeps a
// triangle that touches the reach inside it.
constexpr double reachMargin = 1.0;

// Starts empty, with infinite minima and negative-infinite maxima, so the first corner folded in
// sets every field.
struct PlanBox {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    double minZ = std::numeric_limits<double>::infinity();
    double maxZ = -std::numeric_limits<double>::infinity();
};

PlanBox boxOf(const SceneTriangle& triangle)
{
    PlanBox box;
    for (const Point& p : {triangle.corner0, triangle.corner1, triangle.corner2}) {
        box.minX = std::min(box.minX, double(p.x));
        box.minY = std::min(box.minY, double(p.y));
        box.maxX = std::max(box.maxX, double(p.x));
        box.maxY = std::max(box.maxY, double(p.y));
        box.minZ = std::min(box.minZ, double(p.z));
        box.maxZ = std::max(box.maxZ, double(p.z));
    }
    return box;
}

struct Centroid {
    double x, y;
};

Centroid centroidOf(const SceneTriangle& t)
{
    // The first corner is widened to double before the additions, so the whole sum is done in
    // double.
    return {(double(t.corner0.x) + t.corner1.x + t.corner2.x) / 3,
            (double(t.corner0.y) + t.corner1.y + t.corner2.y) / 3};
}

// Plan distance between two axis-aligned boxes; 0 when they overlap.
double planGap(const PlanBox& box, const TileBounds& bounds)
{
    // Each axis gap is zero when the ranges overlap. For example, box maxX 10 against bounds minX
    // 13 gives dx 3, and with dy 4 the plan distance is 5.
    const double dx = std::max({0.0, bounds.minX - box.maxX, box.minX - bounds.maxX});
    const double dy = std::max({0.0, bounds.minY - box.maxY, box.minY - bounds.maxY});
    return std::hypot(dx, dy);
}

} // namespace

std::optional<double> lowestSunTangent(const SunDirectionTable& sunDirections)
{
    std::optional<double> lowest;
    for (const Point& d : sunDirections) {
        // Steps at or below the horizon, and a NaN height, are skipped; the result stays empty
        // only when no step is left.
        if (!(d.z > 0)) continue;
        // Height over horizontal length: direction (3, 4, 5) gives 5 / 5 = 1, a sun at 45 degrees.
        const double tangent = d.z / std::hypot(double(d.x), double(d.y));
        if (!lowest || tangent < *lowest) lowest = tangent;
    }
    return lowest;
}

double shadowReach(double height, double sunTangent)
{
    // Height 10 at tangent 0.5 reaches 20 units; a triangle that does not rise above the point
    // reaches 0.
    return height > 0 ? height / sunTangent : 0.0;
}

std::vector<Tile> assignTiles(const SceneStore& store, double size)
{
    // The grid corner is the smallest centroid x and y among analysed triangles, so the lowest row
    // and column are 0.
    double originX = std::numeric_limits<double>::infinity();
    double originY = originX;
    for (const SceneTriangle& t : store)
        if (t.analysed) {
            const Centroid c = centroidOf(t);
            originX = std::min(originX, c.x);
            originY = std::min(originY, c.y);
        }
    // std::map keeps cells ordered by (row, column), which gives the tiles their row-then-column
    // order.
    std::map<std::pair<long long, long long>, std::vector<int>> cells; // (row, column)
    for (const SceneTriangle& t : store)
        if (t.analysed) {
            const Centroid c = centroidOf(t);
            // With size 100, originX 5 and centroid x 250, floor(2.45) puts the triangle in column
            // 2.
            const auto column = static_cast<long long>(std::floor((c.x - originX) / size));
            const auto row = static_cast<long long>(std::floor((c.y - originY) / size));
            cells[{row, column}].push_back(t.index);
        }

    std::vector<Tile> tiles;
    for (auto& [cell, members] : cells) {
        Tile tile;
        tile.row = int(cell.first);
        tile.column = int(cell.second);
        PlanBox extent;
        for (const int i : members) {
            const PlanBox box = boxOf(store[std::size_t(i)]);
            extent.minX = std::min(extent.minX, box.minX);
            extent.minY = std::min(extent.minY, box.minY);
            extent.maxX = std::max(extent.maxX, box.maxX);
            extent.maxY = std::max(extent.maxY, box.maxY);
            // The bounds need only the lowest corner height, so maxZ is not gathered.
            extent.minZ = std::min(extent.minZ, box.minZ);
        }
        tile.bounds = {extent.minX, extent.minY, extent.maxX, extent.maxY, extent.minZ};
        tile.analysed = std::move(members);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

void addSurroundings(std::vector<Tile>& tiles, const SceneStore& store,
                     std::optional<double> sunTangent)
{
    for (Tile& tile : tiles) {
        tile.surroundings.clear();
        if (!sunTangent) continue;
        std::size_t next = 0; // walks the tile's own analysed indices, which ascend
        for (const SceneTriangle& t : store) {
            // Both the store and analysed ascend, so this index only moves forward, and the tile's
            // own triangles are skipped in a single pass.
            while (next < tile.analysed.size() && tile.analysed[next] < t.index)
                ++next;
            if (next < tile.analysed.size() && tile.analysed[next] == t.index) continue;
            const PlanBox box = boxOf(t);
            // Height is measured from the tile's lowest analysed corner; a triangle whose top is
            // reachMargin or more below it cannot shade and is skipped.
            const double height = box.maxZ - tile.bounds.lowestZ;
            if (height <= -reachMargin) continue;
            // Height 30 at tangent 0.5 reaches 60, so the triangle is taken when its plan gap is
            // at most 61 units. A top at or below lowestZ reaches only the margin.
            if (planGap(box, tile.bounds) <= shadowReach(height, *sunTangent) + reachMargin)
                tile.surroundings.push_back(t.index);
        }
    }
}
