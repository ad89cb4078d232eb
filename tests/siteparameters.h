#pragma once

#include "model/daruziziparameters.h"
#include "model/standardday.h"

namespace fixture
{

// The settings of a small finished analysis at a listed site (Beijing) on the standard day of
// `season`, steps of `leastTime` minutes, as the views and the report show them.
inline DaruziziParameters beijingSettings(int season, int leastTime = 5)
{
    const StandardDay& day = standardDayOf(season);
    DaruziziParameters parameters;
    parameters.siteName = QStringLiteral("北京");
    parameters.latitude = 39.9f;
    parameters.longitude = 116.4f;
    parameters.season = season;
    parameters.startHour = day.startHour;
    parameters.endHour = day.endHour;
    parameters.min_angle = 1;
    parameters.min_time = 0;
    parameters.least_span = 1;
    parameters.least_time = leastTime;
    parameters.sampleCount = day.minutes / parameters.least_time;
    parameters.ruby_time = 3;
    parameters.elapsedSeconds = 40;
    return parameters;
}

} // namespace fixture
