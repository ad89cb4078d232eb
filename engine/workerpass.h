#pragma once

#include "engine/occlusionscene.h"
#include "engine/progress.h"
#include "engine/renderdata.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "sun/sundirections.h"

#include <functional>

struct PassStatistics {
    long long pointEvaluations = 0; // decisions made, sunlit or shadowed
    long long exactTests = 0;       // decisions that needed the ray test
};

// One worker's share of a pass: every time step k with k mod workerCount == worker. At each
// step the visible analysed triangles that the step's buffer shows, or that cover no pixel
// centre of it, and that the sun does not graze have the vertices of their sub-triangles
// tagged `pass` evaluated, with `occluders` settling what the buffer cannot. The ray engine
// (parameters.engine) reads no buffers: `occluders` decides every point of every visible
// analysed triangle the sun does not graze, a block of the worker's steps at a time, each point
// for all steps of the block at once. stepFinished runs once per step, when its block is done. Only
// sunshine bits (atomically) and lastStep of points are written, so workers with different indices
// may run at once.
PassStatistics daruziziWorker(int worker, int workerCount, int pass, SceneStore& store,
                              const DaruziziParameters& parameters, const RenderDataList& buffers,
                              const SunDirectionTable& sunDirections,
                              const OcclusionScene& occluders,
                              const std::function<void()>& stepFinished);

// Runs workerCount workers on a private thread pool and waits for them with a local event
// loop, so a GUI stays responsive. The progress value moves from firstValue to lastValue as
// the time steps finish. Steps beyond the buffers or the sun directions given are not run.
PassStatistics runWorkerPass(int pass, SceneStore& store, const DaruziziParameters& parameters,
                             const RenderDataList& buffers, const SunDirectionTable& sunDirections,
                             const OcclusionScene& occluders, int workerCount, Progress& progress,
                             int firstValue, int lastValue);
