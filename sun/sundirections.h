#pragma once

#include "model/point.h"

#include <vector>

// One unit direction towards the sun per time step; x east, y north, z up.
using SunDirectionTable = std::vector<Point>;

// Solar declination in radians of the solar term `code` (0 winter solstice, 2 great cold,
// 12 summer solstice); -1.0 for a code outside 0 to 23.
double declinationForTerm(int code);

// A site latitude in degrees as radians for the table, in single precision with the value of pi
// the settings have always been converted with.
double latitudeRadians(float degrees);

// Replaces the table by n directions at the hours start, start + step, ..., end - step
// (step = (end - start) / n, local solar time) of the standard day `season` at `latitude`
// (radians, north positive). n <= 0 leaves the table empty.
void buildSunDirections(SunDirectionTable& table, double latitude, int season, int n,
                        double startHour, double endHour);
