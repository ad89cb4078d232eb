#pragma once

#include "engine/itembuffer.h"

#include <vector>

// One sun-view item buffer with the matrices that produced it.
struct RenderData {
    ItemBuffer image;
    int viewport[4] = {0, 0, 0, 0};
    double modelView[16] = {};
    double projection[16] = {};
};

using RenderDataList = std::vector<RenderData>;
