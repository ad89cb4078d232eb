#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

// Splits every live sub-triangle whose vertices fall into different sunshine bands (integer
// band rule: sunSteps * bandCount / sampleCount) at its edge midpoints: the split one is
// retired (pass -1) and four take its place, the middle one tagged 1 so that the second pass
// evaluates exactly the new points. Neighbouring splits of one triangle share their
// midpoints.
void refineMixedSubTriangles(SceneStore& store, const DaruziziParameters& parameters);
