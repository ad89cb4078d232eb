#pragma once

// The whole calculation on a model file, in the test's own process, as the program runs it.
#include "app/calculation.h"
#include "app/preparation.h"
#include "model/modelreader.h"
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
    analysis.status = readModelFile(path, analysis.parameters, analysis.store);
    if (analysis.status == Status::ok)
        analysis.status =
            prepareAnalysis(analysis.parameters, analysis.store, analysis.sunDirections, progress);
    RenderDataList buffers;
    if (analysis.status == Status::ok)
        analysis.status =
            runCalculation(analysis.store, analysis.parameters, analysis.sunDirections, workerCount,
                           progress, buffers, analysis.report);
    return analysis;
}
