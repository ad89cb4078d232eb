/*
 * Turns the sunlit step counts of a sub-triangle's three corners into a whole-hour class.
 */
#include "export/hourclass.h"

#include <algorithm>

int hourClass(const SceneTriangle& triangle, const SubTriangle& subTriangle,
              const DaruziziParameters& parameters)
{
    if (parameters.sampleCount <= 0) return 0;
    const int steps = triangle.points[subTriangle.a].sunSteps +
                      triangle.points[subTriangle.b].sunSteps +
                      triangle.points[subTriangle.c].sunSteps;
    const float span = parameters.endHour - parameters.startHour;
    // For example, 9 steps over three points with 10 samples and an 8-hour span give 9 * 8 / 30 =
    // 2.4, which is class 2.
    const float hours =
        static_cast<float>(steps) * span / static_cast<float>(3 * parameters.sampleCount);
    return std::clamp(static_cast<int>(hours), 0, highestHourClass);
}
