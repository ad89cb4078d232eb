#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <vector>

// One corner of a sub-triangle's outline: its band value and its index in the owner's points.
struct BoundaryEntry {
    float value = 0;
    int index = 0;
};

// Appends to `boundary` the points where the edge start -> end crosses a whole band value,
// in walking order. The points go into newPoints (shared ones found again exactly), whose
// entry at 1-based position q gets the index firstNewIndex - 1 + q; each carries its
// boundary's value converted back to steps.
void edgeBandCrossings(int bands, int steps, const Point& start, const Point& end,
                       int firstNewIndex, std::vector<BoundaryEntry>& boundary,
                       std::vector<Point>& newPoints);

// Cuts every live sub-triangle whose vertices lie in different bands (band value
// sunSteps * bandCount / sampleCount, in single precision) along the band boundaries, so that
// each remaining sub-triangle lies within one band; the cut one is retired (pass -1). The live
// sub-triangles still tile every triangle. Sub-triangles with a vertex that is not a number
// stay as they are.
void cutIntoBands(SceneStore& store, const DaruziziParameters& parameters);
