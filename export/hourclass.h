#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

// The longest window (great cold, 8:00 to 16:00) has 8 hours; class 8 means all of them.
constexpr int highestHourClass = 8;

// Mean sunshine hours of the sub-triangle's three points, cut to a whole hour, in 32-bit
// arithmetic as the viewer colours it; kept within 0 .. highestHourClass so that every class
// names a colour and a material.
int hourClass(const SceneTriangle& triangle, const SubTriangle& subTriangle,
              const DaruziziParameters& parameters);
