#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <cstdint>
#include <vector>

// What the result view draws, kept apart from OpenGL so that display lists can be compiled
// whenever a context exists (and again when it is recreated).
struct ResultGeometry {
    std::vector<float> faceCorners;       // x, y, z of the three corners of each face
    std::vector<std::int8_t> faceClasses; // hour class 0..8 per face
    std::vector<float> edgeCorners;       // three corners per surrounding triangle
};

// Analysed triangles give their live sub-triangles, coloured by hour class, or, without a
// sample mesh, one face of the class of no sunshine; surrounding triangles give outlines only.
ResultGeometry buildResultGeometry(const SceneStore& store, const DaruziziParameters& parameters);
