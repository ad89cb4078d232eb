#pragma once

#include "app/calculation.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

// Everything one analysis produces beside the scene store it fills.
struct AnalysisRun {
    DaruziziParameters parameters;
    SunDirectionTable sunDirections;
    RenderDataList buffers; // only the first item buffer is kept
    CalculationReport report;
};

// The stages of one analysis in order: model reading into `store`, preparation, and the
// calculation up to the banding. The program, the command-line tool, the tests and the
// benchmarks all run an analysis through here. `beforeCalculation` runs between preparation
// and calculation (the program builds its window there; the command-line tool sets the engine
// it was asked for and starts the application object that engine needs); a status other than 0
// from it ends the run. The run's elapsed seconds are read from `runClock` at the end. Returns
// a status (0 success); the user has been told why not.
int runAnalysis(const QString& modelPath, SceneStore& store, int workerCount, Progress& progress,
                const QElapsedTimer& runClock, AnalysisRun& run,
                const std::function<int(AnalysisRun&)>& beforeCalculation = {});
