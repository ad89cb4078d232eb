#pragma once

#include "engine/progress.h"
#include "engine/renderdata.h"
#include "engine/workerpass.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "sun/sundirections.h"

#include <QString>

#include <vector>

struct StageTiming {
    QString name;
    qint64 milliseconds = 0;
};

// What the calculation measured on its way, for the command-line summary.
struct CalculationReport {
    std::vector<StageTiming> stageTimings;
    PassStatistics firstPass;
    PassStatistics secondPass;
    std::size_t itemBufferBytes = 0;
    // Per scene triangle: how many of its points are sample points; the band-boundary points
    // that banding appends come after them.
    std::vector<int> samplePointCounts;
};

// The calculation stages from the item buffers to the banding, on the given store, with the
// engine the parameters name; the ray engine draws no buffers and needs no OpenGL. Afterwards
// only the first item buffer is kept in `buffers`. Returns a status (0 success).
int runCalculation(SceneStore& store, const DaruziziParameters& parameters,
                   const SunDirectionTable& sunDirections, int workerCount, Progress& progress,
                   RenderDataList& buffers, CalculationReport& report);
