#pragma once

#include "engine/delaunay.h"

#include <vector>

// Cavity search through a uniform grid over the points' bounding box: a triangle is listed in
// every cell that its circle's bounding square overlaps, so a point needs only its own cell.
// Circles spanning many cells (those through the super-triangle's corners) sit in one list
// that every point checks. Exact: each candidate still faces circleContains.
class CavityGrid : public CavitySearch
{
public:
    explicit CavityGrid(const std::vector<PlanePoint>& points);

    void add(int id, const std::vector<WorkTriangle>& triangles) override;
    void collect(const PlanePoint& p, const std::vector<WorkTriangle>& triangles,
                 std::vector<int>& found) override;

private:
    int columnOf(double u) const;
    int rowOf(double v) const;
    // Tests the live triangles of `list`, dropping the dead ones on the way.
    static void collectFrom(std::vector<int>& list, const PlanePoint& p,
                            const std::vector<WorkTriangle>& triangles, std::vector<int>& found);

    double uMin = 0;
    double uMax = 0;
    double vMin = 0;
    double vMax = 0;
    double cellsPerUnit = 0;
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<int>> cells;
    std::vector<int> wide;
};
