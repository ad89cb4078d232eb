#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

// The longest window has 8 hours; class 8 means all of them.
constexpr int highestHourClass = int(greatColdDay.endHour - greatColdDay.startHour);

// Mean sunlit hours of three points, cut to a whole hour, in 32-bit arithmetic: the index of
// the colour and of the material. Counts outside 0..sampleCount, or no time steps at all, are
// kept within 0..highestHourClass so that every class names a colour and a material.
int hourClass(int steps1, int steps2, int steps3, float span, int sampleCount);

// The class of a surface sunlit at every step of the window: 6 on the winter-solstice day
// (9:00 to 15:00), 8 on the great-cold day; the legend ends with it.
int topHourClass(const DaruziziParameters& parameters);

// An analysed triangle without sample points is one that no sun-view item buffer showed, so
// the sun never reached it: it gets the class of no sunshine, in the view and in the OBJ alike.
constexpr int unsunnedHourClass = 0;

// The class of a sub-triangle of the triangle, over the window of the parameters.
int hourClass(const SceneTriangle& triangle, const SubTriangle& subTriangle,
              const DaruziziParameters& parameters);
