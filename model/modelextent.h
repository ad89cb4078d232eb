#pragma once

#include "model/point.h"
#include "model/scenetriangle.h"

// Centre and radius of the analysed triangles, and a radius from that centre that also takes in
// the surroundings. Returns Status::noAnalysedTriangle, with all outputs 0, when nothing is
// analysed.
int computeModelExtent(const SceneStore& store, Point& centre, float& modelRadius,
                       float& sceneRadius);
