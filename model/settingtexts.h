#pragma once

#include "model/daruziziparameters.h"

#include <QString>

// A setting's value as the view and the report both show it. Floats get six significant
// digits at most: shown in shortest double form, 39.9f would read 39.900001525878906.
QString decimalText(float value);

// "无要求" when every sun direction counts (no "min_angle" line), else "%1 度". The reader
// raises the angle to at least 1 degree, and that degree is applied, so 1 is a requirement too.
QString sweepAngleText(const DaruziziParameters& parameters);

// "%1 米" with the spacing the sample mesh is built at, after the reader's lower limit.
QString sampleSpacingText(const DaruziziParameters& parameters);
