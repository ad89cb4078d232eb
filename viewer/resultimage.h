#pragma once

#include "model/daruziziparameters.h"
#include "model/point.h"
#include "viewer/resultgeometry.h"

#include <QImage>

// The result seen along -eyeDirection (a unit vector from the model centre towards the eye),
// z up, on black: an itemBufferEdge-square picture whose view volume is +-modelRadius across
// and runs from sceneRadius to 3 sceneRadius along the view, whatever any on-screen camera
// shows. Outlines only when the outline flag is 1; colours of the chosen scheme.
// Renders in an offscreen context of its own (sharing with the global share context), so it
// needs no shown window; a null image when no OpenGL context can be had.
QImage renderResultImage(const ResultGeometry& geometry, const DaruziziParameters& parameters,
                         const Point& eyeDirection);
