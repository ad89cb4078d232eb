#pragma once

// The whole calculation on a model file, in the test's own process, as the program runs it.
#include "app/analysis.h"
#include "model/status.h"

#include <QtGlobal>

#include <optional>

class SilentProgress final : public Progress
{
public:
    void stage(const QString&, const QString&, int) override {}
    void advance(int) override {}
    void message(const QString& title, const QString& text) override
    {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
    }
};

struct WholeAnalysis {
    int status = Status::ok;
    DaruziziParameters parameters;
    SceneStore store;
    SunDirectionTable sunDirections;
    CalculationReport report;
};

// With an engine given it replaces the model file's, as daruzizi_batch --engine does.
inline WholeAnalysis analyseModelFile(const QString& path, int workerCount = 2,
                                      std::optional<CalculationEngine> engine = std::nullopt)
{
    WholeAnalysis analysis;
    SilentProgress progress;
    QElapsedTimer clock;
    clock.start();
    AnalysisRun run;
    const auto chooseEngine = [engine](AnalysisRun& prepared) {
        if (engine) prepared.parameters.engine = *engine;
        return Status::ok;
    };
    analysis.status =
        runAnalysis(path, analysis.store, workerCount, progress, clock, run, chooseEngine);
    analysis.parameters = run.parameters;
    analysis.sunDirections = run.sunDirections;
    analysis.report = run.report;
    return analysis;
}
