/*
 * Defines the process-wide store of model triangles, empty until filled.
 */
#include "model/scenetriangle.h"

SceneStore sceneTriangles;
