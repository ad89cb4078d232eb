#pragma once

#include "model/scenetriangle.h"

// Turns the sunshine bits of the evaluated points into counted steps (sunSteps). Only the
// vertices of sub-triangles tagged `tag` of visible analysed triangles are counted.

// Every sunlit step counts.
void countDaruzizi(SceneStore& store, int tag);
// Only runs of at least minRun consecutive sunlit steps among the first `steps` count.
void countContinuousDaruzizi(SceneStore& store, int minRun, int steps, int tag);
