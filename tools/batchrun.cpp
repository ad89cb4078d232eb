#include "tools/batchrun.h"

#include "app/calculation.h"
#include "app/preparation.h"
#include "app/startup.h"
#include "model/status.h"
#include "app/analysisoutputs.h"
#include "tools/consoleprogress.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>

#include <cstdio>

int runBatch(const BatchRunOptions& options)
{
    QElapsedTimer runClock;
    runClock.start();
    ConsoleProgress progress(true);
    DaruziziParameters parameters;
    int status = readModelStage(options.modelPath, parameters, sceneTriangles, progress);
    if (status != Status::ok) return status;
    SunDirectionTable sunDirections;
    status = prepareAnalysis(parameters, sceneTriangles, sunDirections, progress);
    if (status != Status::ok) return status;

    RenderDataList buffers;
    CalculationReport report;
    status = runCalculation(sceneTriangles, parameters, sunDirections, QThread::idealThreadCount(),
                            progress, buffers, report);
    progress.finish();
    if (status != Status::ok) return status;
    parameters.elapsedSeconds = int(runClock.elapsed() / 1000);

    if (!options.pointsPath.isEmpty()) {
        QString error;
        if (!writePointsCsv(options.pointsPath, sceneTriangles, parameters,
                            report.samplePointCounts, error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(options.pointsPath),
                         qPrintable(error));
            return Status::outputNotWritten;
        }
    }
    if (options.summary) {
        const QByteArray text =
            QJsonDocument(analysisSummary(sceneTriangles, parameters, report)).toJson();
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    }
    return Status::ok;
}
