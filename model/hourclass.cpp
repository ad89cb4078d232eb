/*
 * Turns sunlit step counts into whole-hour classes.
 */
#include "model/hourclass.h"

int hourClass(int steps1, int steps2, int steps3, float span, int sampleCount)
{
    if (sampleCount <= 0) return 0; // no time steps, no sunshine
    // Steps of 10, 10 and 10 out of 20 over an 8-hour window give 30 × 8 / 60 = 4 hours, which is
    // class 4.
    const float hours =
        static_cast<float>(steps1 + steps2 + steps3) * span / static_cast<float>(sampleCount * 3);
    // The negated test also sends NaN to class 0.
    if (!(hours > 0)) return 0;
    if (hours >= highestHourClass) return highestHourClass;
    return static_cast<int>(hours);
}

int topHourClass(const DaruziziParameters& parameters)
{
    // One sunlit step out of one gives the whole span, for example 6 for a 9:00 to 15:00 window.
    return hourClass(1, 1, 1, parameters.endHour - parameters.startHour, 1);
}

int hourClass(const SceneTriangle& triangle, const SubTriangle& subTriangle,
              const DaruziziParameters& parameters)
{
    return hourClass(triangle.points[subTriangle.a].sunSteps,
                     triangle.points[subTriangle.b].sunSteps,
                     triangle.points[subTriangle.c].sunSteps,
                     parameters.endHour - parameters.startHour, parameters.sampleCount);
}
