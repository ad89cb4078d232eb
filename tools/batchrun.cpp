/*
 * Runs the whole analysis headless and then writes each output that the options ask for. runBatch
 * gives runAnalysis a callback that settles the engine once the model has been read, and only then
 * has the caller make the application object. The calculation fills sceneTriangles and the
 * parameters and report of an AnalysisRun. Outputs follow in a fixed order: points CSV, OBJ model,
 * view pictures, PDF report, JSON summary. The first output that fails ends the run with
 * Status::outputNotWritten and its reason on standard error.
 */
#include "tools/batchrun.h"

#include "app/analysis.h"
#include "app/analysisoutputs.h"
#include "export/objexport.h"
#include "export/pdfreport.h"
#include "model/status.h"
#include "tools/consoleprogress.h"
#include "viewer/reportviews.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace
{

// Prints the reason on its own line on standard error and returns the status shared by every
// output failure, so callers can return the result directly.
int outputFailure(const QString& reason)
{
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    return Status::outputNotWritten;
}

} // namespace

bool needsOpenGL(const BatchRunOptions& options)
{
    // An empty engine compares unequal to raycast, so options with no engine count as needing
    // OpenGL here.
    return options.engine != CalculationEngine::raycast || !options.pngViewsFolder.isEmpty() ||
           !options.pdfPath.isEmpty();
}

int runBatch(const BatchRunOptions& options, const ApplicationStart& startApplication)
{
    QElapsedTimer runClock;
    runClock.start();
    // true: stages and percentages are drawn on standard error, unlike runInfo's silent progress.
    ConsoleProgress progress(true);
    AnalysisRun run;
    // Called by runAnalysis with the prepared run. A given --engine overrides the model file's
    // engine in the parameters. The application is then made for the engine that won, so
    // needsOpenGL sees a definite engine and never an empty one.
    const auto chooseEngine = [&options, &startApplication](AnalysisRun& prepared) {
        if (options.engine) prepared.parameters.engine = *options.engine;
        BatchRunOptions chosen = options;
        chosen.engine = prepared.parameters.engine;
        return startApplication(chosen);
    };
    // runClock is already running, so runAnalysis can time its stages from the start of the
    // command.
    const int status = runAnalysis(options.modelPath, sceneTriangles, QThread::idealThreadCount(),
                                   progress, runClock, run, chooseEngine);
    // Runs even when the analysis failed, so that a redrawn progress line is ended before anything
    // else is written.
    progress.finish();
    if (status != Status::ok) return status;
    const DaruziziParameters& parameters = run.parameters;
    const CalculationReport& report = run.report;

    QString error;
    if (!options.pointsPath.isEmpty() &&
        !writePointsCsv(options.pointsPath, sceneTriangles, parameters, report.samplePointCounts,
                        error))
        return outputFailure(error);
    if (!options.objPath.isEmpty()) {
        // writeObjModel's result is turned into plain-language texts; an empty list means the OBJ
        // was written.
        const QStringList problems = objExportMessages(
            writeObjModel(options.objPath, sceneTriangles, parameters, shippedMaterialLibrary()),
            options.objPath, MessageLanguage::plain);
        // The command line fails on any of them, the first being the one that matters.
        if (!problems.isEmpty()) return outputFailure(problems.first());
    }
    if (!options.pngViewsFolder.isEmpty() || !options.pdfPath.isEmpty()) {
        // The report takes its pictures from the views folder, or from a folder of its own.
        const QTemporaryDir scratch;
        const QString folder =
            options.pngViewsFolder.isEmpty() ? scratch.path() : options.pngViewsFolder;
        // Gives the paths of the pictures on success, or nothing with error set.
        const std::optional<QStringList> pictures =
            writeReportViews(folder, buildResultGeometry(sceneTriangles, parameters), parameters,
                             MessageLanguage::plain, error);
        if (!pictures) return outputFailure(error);
        if (!options.pdfPath.isEmpty() &&
            !writePdfReport(options.pdfPath, parameters, *pictures,
                            QCoreApplication::applicationDirPath(), error))
            return outputFailure(error);
    }
    if (options.summary) {
        // toJson without an argument gives indented JSON. A short write or a failed flush is
        // treated as an output failure.
        const QByteArray text =
            QJsonDocument(analysisSummary(
                              summariseResult(sceneTriangles, parameters, report.samplePointCounts),
                              parameters, report))
                .toJson();
        if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) !=
                std::size_t(text.size()) ||
            std::fflush(stdout) != 0)
            return outputFailure(QStringLiteral("cannot write the summary to standard output"));
    }
    return Status::ok;
}
