#pragma once

#include "model/scenetriangle.h"
#include "sun/sundirections.h"

#include <optional>
#include <vector>

// Cutting a model into square tiles that can be analysed apart: each analysed triangle goes to
// the tile holding its centroid, and each tile takes in, as surroundings, every triangle that
// can shade its analysed ones on the standard day.

// Plan view extent of a tile's analysed triangles, and their lowest height.
struct TileBounds {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    double lowestZ = 0;
};

struct Tile {
    int column = 0;
    int row = 0;
    TileBounds bounds;
    std::vector<int> analysed;     // store indices, ascending
    std::vector<int> surroundings; // store indices, ascending, none of them in `analysed`
};

// The tangent of the lowest sun altitude among the steps with the sun above the horizon;
// nothing when the sun never rises above it.
std::optional<double> lowestSunTangent(const SunDirectionTable& sunDirections);

// How far from a point, in plan, a triangle rising `height` above it can cast its shadow when
// the lowest sun has altitude tangent `sunTangent`.
double shadowReach(double height, double sunTangent);

// The analysed triangles grouped by the square, `size` units wide on a grid with a corner at
// the lowest centroid coordinates, that holds their centroid. Tiles without an analysed
// triangle are left out; the rest run by row, then column.
std::vector<Tile> assignTiles(const SceneStore& store, double size);

// Fills each tile's surroundings: every triangle not analysed in that tile whose top lies
// above the tile's lowest analysed point and whose plan extent comes within the shadow reach
// of the tile's analysed extent. Without a sun above the horizon nothing can shade.
void addSurroundings(std::vector<Tile>& tiles, const SceneStore& store,
                     std::optional<double> sunTangent);
