#pragma once

#include "engine/progress.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "sun/sundirections.h"

// The preparation between model reading and the calculation, one function per stage; each
// returns a status (0 success) and tells the user through `progress` why it stops.

// Model centre and radii, then the limits below.
int measureModel(DaruziziParameters& parameters, const SceneStore& store, Progress& progress);
// Warns when the model centre lies far from the origin (single-precision error grows there);
// refuses a model radius above 28000 units.
int checkModelLimits(const DaruziziParameters& parameters, Progress& progress);
// Standard day, time window and number of time steps from the season and sampling interval.
int fixStandardDay(DaruziziParameters& parameters, Progress& progress);
// Site name, and for a listed city its latitude and longitude.
int resolveSite(DaruziziParameters& parameters, Progress& progress);
// The sun directions of the standard day at the site.
void buildSunTable(const DaruziziParameters& parameters, SunDirectionTable& sunDirections);
// The standard day, the site and the sun table: what the model's size plays no part in.
int prepareSunTable(DaruziziParameters& parameters, SunDirectionTable& sunDirections,
                    Progress& progress);

// All of the above in order, after checking that the model can be sampled at all.
int prepareAnalysis(DaruziziParameters& parameters, const SceneStore& store,
                    SunDirectionTable& sunDirections, Progress& progress);
