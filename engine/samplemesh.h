#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

// Covers every analysed triangle that the sun sees with sample points `sampleSpacing` apart
// and triangulates them into sub-triangles. False when the spacing is not a positive number
// (nothing is then changed).
bool buildSampleMeshes(SceneStore& store, const DaruziziParameters& parameters);

// Fills one triangle's point list (after its existing points) and sub-triangle list: edge
// points, layers shrinking towards the incentre, the incentre, then a Delaunay triangulation.
// Sub-triangles run counter-clockwise seen from the side where corner0, corner1, corner2 do.
// A triangle without area, or a spacing that is not positive, leaves the triangle unchanged.
void buildTriangleMesh(SceneTriangle& triangle, float spacing);
