#pragma once

#include "model/point.h"

#include <array>
#include <optional>

// Geometry for the right-button side pick: triangles 2k and 2k+1 form side k + 1 (ViewTop = 1).
// As set up it has no extent, so no side is ever hit and a pick re-applies the current side.
struct OrientationBox {
    std::array<double, 16> transform = {}; // column-major
    std::array<double, 3> centre = {0, 0, 0};
    double halfSize = 1.0;
    std::array<std::array<double, 3>, 8> corners = {};
    std::array<int, 36> triangles = {};
};

// Nothing when p lies outside the box's square (seen from above); otherwise the side whose
// triangle a ray from p straight down hits above z = 0 (the last such in table order), or
// `currentSide` when none is hit.
std::optional<int> pickSide(const OrientationBox& box, const Point& p, int currentSide);
