#pragma once

// The whole calculation on a model file, in the test's own process, as the program runs it.
#include "app/analysis.h"
#include "model/status.h"

#include <QtGlobal>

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

inline WholeAnalysis analyseModelFile(const QString& path, int workerCount = 2)
{
    WholeAnalysis analysis;
    SilentProgress progress;
    QElapsedTimer clock;
    clock.start();
    AnalysisRun run;
    analysis.status = runAnalysis(path, analysis.store, workerCount, progress, clock, run);
    analysis.parameters = run.parameters;
    analysis.sunDirections = run.sunDirections;
    analysis.report = run.report;
    return analysis;
}
