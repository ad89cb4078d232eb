#pragma once

#include "engine/delaunay.h"

// The plain cavity search: every triangle made so far, every time. The reference that the
// grid must match exactly.
class CavityScan : public CavitySearch
{
public:
    void add(int, const std::vector<WorkTriangle>&) override {}
    void collect(const PlanePoint& p, const std::vector<WorkTriangle>& triangles,
                 std::vector<int>& found) override
    {
        for (std::size_t t = 0; t < triangles.size(); ++t)
            if (triangles[t].live && circleContains(triangles[t].circle, p))
                found.push_back(int(t));
    }
};
