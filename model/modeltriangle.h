#pragma once

#include "model/point.h"
#include "model/scenetriangle.h"

// The item buffers keep 24-bit ids and reserve the all-ones id for the background.
constexpr long long storedTriangleLimit = 0xFFFFFF;

// Heron's formula in single precision; a degenerate triangle may give not-a-number.
float triangleArea(float a, float b, float c);

// Admits one triangle of a face line: drops it when degenerate, stores it whole when its area is
// at most maxTriangleArea, else stores its pieces of recursive midpoint subdivision depth first.
// triangleCounter holds the index of the last stored triangle. Returns Status::tooManyTriangles,
// storing nothing, when the pieces would pass triangleLimit (could not be told apart in the item
// buffers) or would never end.
int addModelTriangle(SceneStore& store, int faceIndex, bool analysed, const Point& a,
                     const Point& b, const Point& c, float maxTriangleArea, int& triangleCounter,
                     long long triangleLimit = storedTriangleLimit);
