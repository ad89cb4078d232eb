#include "engine/cavitygrid.h"

#include <algorithm>
#include <cmath>

namespace
{

// About two points per cell.
constexpr double pointsPerCell = 2;
// Circles covering more cells than this are cheaper to test for every point.
constexpr long long wideCells = 24;

int clampedCell(double offset, double cellsPerUnit, int count)
{
    const double cell = offset * cellsPerUnit;
    if (!(cell > 0)) return 0;
    if (cell >= count) return count - 1;
    return int(cell);
}

} // namespace

CavityGrid::CavityGrid(const std::vector<PlanePoint>& points)
{
    uMin = uMax = points.front().u;
    vMin = vMax = points.front().v;
    for (const PlanePoint& p : points) {
        uMin = std::min(uMin, p.u);
        uMax = std::max(uMax, p.u);
        vMin = std::min(vMin, p.v);
        vMax = std::max(vMax, p.v);
    }
    const double width = uMax - uMin;
    const double height = vMax - vMin;
    const double count = double(points.size());
    // Square cells; a flat box (all points on one line) gets cells along its length.
    double edge = std::sqrt(width * height * pointsPerCell / count);
    edge = std::max(edge, std::max(width, height) * pointsPerCell / count);
    cellsPerUnit = edge > 0 ? 1 / edge : 0;
    columns = int(std::clamp(std::ceil(width * cellsPerUnit), 1.0, count));
    rows = int(std::clamp(std::ceil(height * cellsPerUnit), 1.0, count));
    cells.resize(std::size_t(columns) * std::size_t(rows));
}

int CavityGrid::columnOf(double u) const
{
    return clampedCell(u - uMin, cellsPerUnit, columns);
}

int CavityGrid::rowOf(double v) const
{
    return clampedCell(v - vMin, cellsPerUnit, rows);
}

void CavityGrid::add(int id, const std::vector<WorkTriangle>& triangles)
{
    const Circumcircle& circle = triangles[id].circle;
    if (!std::isfinite(circle.cx) || !std::isfinite(circle.cy) || !std::isfinite(circle.bound)) {
        // An infinite circle may contain everything; let the test decide each time.
        wide.push_back({id, HUGE_VAL});
        return;
    }
    // The square around the circle, widened well beyond the rounding of the test.
    const double reach =
        std::sqrt(circle.bound) * 1.001 + 1e-12 * (1 + std::fabs(circle.cx) + std::fabs(circle.cy));
    const double left = circle.cx - reach;
    const double right = circle.cx + reach;
    const double bottom = circle.cy - reach;
    const double top = circle.cy + reach;
    if (right < uMin || left > uMax || top < vMin || bottom > vMax)
        return; // no point can ever fall inside
    const int firstColumn = columnOf(left);
    const int lastColumn = columnOf(right);
    const int firstRow = rowOf(bottom);
    const int lastRow = rowOf(top);
    if (static_cast<long long>(lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) >
        wideCells) {
        wide.push_back({id, right});
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)].push_back(
                {id, right});
}

void CavityGrid::collect(const PlanePoint& p, const std::vector<WorkTriangle>& triangles,
                         std::vector<int>& found)
{
    collectFrom(cells[std::size_t(rowOf(p.v)) * std::size_t(columns) + std::size_t(columnOf(p.u))],
                p, triangles, found);
    collectFrom(wide, p, triangles, found);
}

void CavityGrid::collectFrom(std::vector<Listed>& list, const PlanePoint& p,
                             const std::vector<WorkTriangle>& triangles, std::vector<int>& found)
{
    for (std::size_t i = 0; i < list.size();) {
        // Points come in ascending u: a circle ending left of this one is done with.
        if (!triangles[list[i].id].live || list[i].right < p.u) {
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if (circleContains(triangles[list[i].id].circle, p)) found.push_back(list[i].id);
        ++i;
    }
}
