#pragma once

#include "tests/siteparameters.h"

// The shared settings with the angle, duration and spacing the report tests print.
inline DaruziziParameters reportParameters()
{
    DaruziziParameters parameters = fixture::beijingSettings(0);
    parameters.min_angle = 15;
    parameters.min_time = 60;
    parameters.least_span = 1.5f;
    return parameters;
}
