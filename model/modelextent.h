#pragma once

#include "model/point.h"
#include "model/scenetriangle.h"

// Centre and radius of the analysed triangles, and a radius from that centre that also takes in
// the surroundings. False, with all outputs 0, when nothing is analysed.
bool computeModelExtent(const SceneStore& store, Point& centre, float& modelRadius,
                        float& sceneRadius);
