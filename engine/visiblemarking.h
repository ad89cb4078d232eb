#pragma once

#include "engine/renderdata.h"
#include "model/scenetriangle.h"

// Sets the visible flag of every triangle that some buffer shows and clears it for the
// others; ids beyond the store and the background are ignored.
void markVisibleTriangles(SceneStore& store, const RenderDataList& buffers);

// Without buffers nothing is known hidden: every analysed triangle is marked visible and gets
// its sample mesh; one the sun never reaches simply gets no steps.
void markAnalysedVisible(SceneStore& store);
