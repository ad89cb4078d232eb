#pragma once

#include "model/point.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Answers findOrAppendNear (first point within 0.001 in every coordinate) for a growing list
// without scanning it: points are bucketed by coordinates, and only nearby buckets are tested.
class NearPointIndex
{
public:
    // Indexes the list as it stands; later appends must go through findOrAppend.
    explicit NearPointIndex(const std::vector<Point>& points);

    int findOrAppend(std::vector<Point>& points, const Point& p);

private:
    void remember(const Point& p, int index);

    std::unordered_map<std::uint64_t, std::vector<int>> buckets;
    std::vector<int> unbucketed; // huge or not finite coordinates
};
