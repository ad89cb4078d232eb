#pragma once

#include "engine/planegeometry.h"

#include <vector>

// A triangle over positions in the triangulated point list, vertices in their stored order.
struct PlaneTriangle {
    int a = 0;
    int b = 0;
    int c = 0;
};

// A triangle while the triangulation grows; vertex ids from the point count on are the
// super-triangle's corners.
struct WorkTriangle {
    int a = 0;
    int b = 0;
    int c = 0;
    Circumcircle circle;
    bool live = true;
};

// Finds the triangles an inserted point removes. Points arrive in ascending u, then v.
class CavitySearch
{
public:
    virtual ~CavitySearch() = default;
    // Triangle `id` of `triangles` was just created.
    virtual void add(int id, const std::vector<WorkTriangle>& triangles) = 0;
    // Appends every live triangle whose circle contains p (circleContains), each once.
    virtual void collect(const PlanePoint& p, const std::vector<WorkTriangle>& triangles,
                         std::vector<int>& found) = 0;
};

// Bowyer-Watson triangulation of points sorted ascending by u, then v, without repeats.
// The triangles come ordered by circumcentre (cx, then cy); equal centres keep their order
// of creation. Fewer than three points give no triangles.
std::vector<PlaneTriangle> triangulate(const std::vector<PlanePoint>& points);
// The same with a caller's cavity search; any exact search gives the same triangles.
std::vector<PlaneTriangle> triangulate(const std::vector<PlanePoint>& points, CavitySearch& search);
