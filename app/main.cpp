#include "app/analysis.h"
#include "app/dialogprogress.h"
#include "app/startup.h"
#include "app/testhooks.h"
#include "model/status.h"
#include "ui/exportactions.h"
#include "ui/mainwindow.h"
#include "viewer/mypanelopengl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QSurfaceFormat>
#include <QThread>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    // The item buffers and the report views are drawn in offscreen contexts shared with the view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication application(argc, argv);
    QElapsedTimer runClock;
    runClock.start();
    // The interface is Chinese whatever the system's language, Qt's own buttons and dialogs too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTexts);

    DialogProgress progress;
    const QString directory = QCoreApplication::applicationDirPath();
    const std::optional<QString> commandName = readCommandFile(directory);
    // Without a command file no model is named, and reading the empty name fails as a missing
    // model does.
    const QString modelPath = commandName ? modelPathIn(directory, *commandName) : QString();

    // The window exists from the start of the calculation but is shown only after it.
    std::unique_ptr<MainWindow> window;
    MyPanelOpenGL* viewer = nullptr;
    const auto buildWindow = [&window, &viewer](const AnalysisRun& prepared) {
        window = std::make_unique<MainWindow>();
        viewer = window->panelOpenGL();
        viewer->setRenderInputs(sceneTriangles, prepared.sunDirections, prepared.parameters);
        installExportActions(viewer, sceneTriangles);
        return Status::ok;
    };
    AnalysisRun run;
    const int status = runAnalysis(modelPath, sceneTriangles, QThread::idealThreadCount(), progress,
                                   runClock, run, buildWindow);
    if (status != Status::ok) return status;

    const DaruziziParameters& parameters = run.parameters;
    writePointsForTests(sceneTriangles, parameters, run.report.samplePointCounts);
    viewer->buildResultLists(sceneTriangles, parameters);
    progress.finish();
    removeAnalysedModel(modelPath, directory);
    window->show();
    return application.exec();
}
