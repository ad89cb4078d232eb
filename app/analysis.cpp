/*
 * Runs the stages in fixed order, each on what the last left in `store` and `run`: reading fills
 * the parameters, preparation the sun table, calculation the buffers and report. The first failing
 * status returns at once, so no later stage sees a half-filled run.
 */
#include "app/analysis.h"

#include "app/preparation.h"
#include "app/startup.h"
#include "model/status.h"

int runAnalysis(const QString& modelPath, SceneStore& store, int workerCount, Progress& progress,
                const QElapsedTimer& runClock, AnalysisRun& run,
                const std::function<int(AnalysisRun&)>& beforeCalculation)
{
    int status = readModelStage(modelPath, run.parameters, store, progress);
    if (status != Status::ok) return status;
    status = prepareAnalysis(run.parameters, store, run.sunDirections, progress);
    if (status != Status::ok) return status;
    if (beforeCalculation) status = beforeCalculation(run);
    if (status != Status::ok) return status;
    status = runCalculation(store, run.parameters, run.sunDirections, workerCount, progress,
                            run.buffers, run.report);
    if (status != Status::ok) return status;
    run.parameters.elapsedSeconds = int(runClock.elapsed() / 1000);
    return Status::ok;
}
