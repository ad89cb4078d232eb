#pragma once

#include "model/daruziziparameters.h"

// The settings of a small analysis at a listed site, as the report tests print them.
inline DaruziziParameters reportParameters()
{
    DaruziziParameters parameters;
    parameters.siteName = QStringLiteral("北京");
    parameters.latitude = 39.9f;
    parameters.longitude = 116.4f;
    parameters.season = 0;
    parameters.min_angle = 15;
    parameters.min_time = 60;
    parameters.least_span = 1.5f;
    parameters.least_time = 5;
    return parameters;
}
