#pragma once

#include "engine/delaunay.h"

#include <vector>

// Cavity search through a uniform grid over the points' bounding box: a triangle is listed in
// every cell that its circle's bounding square overlaps, so a point needs only its own cell.
// Circles spanning many cells (those through the super-triangle's corners) sit in one list
// that every point checks until the points have passed them. Exact: each candidate still
// faces circleContains, and the dead are dropped on the way.
class CavityGrid : public CavitySearch
{
public:
    explicit CavityGrid(const std::vector<PlanePoint>& points);

    void add(int id, const std::vector<WorkTriangle>& triangles) override;
    void collect(const PlanePoint& p, const std::vector<WorkTriangle>& triangles,
                 std::vector<int>& found) override;

private:
    struct Listed {
        int id;
        double right; // beyond every point the triangle's circle can contain
    };

    // Tests the live triangles of `list`, dropping those that can contain no more points.
    static void collectFrom(std::vector<Listed>& list, const PlanePoint& p,
                            const std::vector<WorkTriangle>& triangles, std::vector<int>& found);
    int columnOf(double u) const;
    int rowOf(double v) const;

    double uMin = 0;
    double uMax = 0;
    double vMin = 0;
    double vMax = 0;
    double cellsPerUnit = 0;
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<Listed>> cells;
    std::vector<Listed> wide;
};
