#include "app/calculation.h"
#include "app/dialogprogress.h"
#include "app/preparation.h"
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
    DaruziziParameters parameters;
    const QString directory = QCoreApplication::applicationDirPath();
    const QString modelPath = modelPathIn(directory, readCommandFile(directory));

    int status = readModelStage(modelPath, parameters, sceneTriangles, progress);
    if (status != Status::ok) return status;
    SunDirectionTable sunDirections;
    status = prepareAnalysis(parameters, sceneTriangles, sunDirections, progress);
    if (status != Status::ok) return status;

    MainWindow window;
    MyPanelOpenGL* viewer = window.panelOpenGL();
    viewer->setRenderInputs(sceneTriangles, sunDirections, parameters);
    viewer->setObjExporter(
        [viewer](QWidget*) { exportObjInteractive(sceneTriangles, viewer->parameters()); });
    viewer->setPdfExporter([viewer](QWidget*) { exportPdfInteractive(viewer); });

    RenderDataList buffers;
    CalculationReport report;
    status = runCalculation(sceneTriangles, parameters, sunDirections, QThread::idealThreadCount(),
                            progress, buffers, report);
    if (status != Status::ok) return status;

    parameters.elapsedSeconds = int(runClock.elapsed() / 1000);
    writePointsForTests(sceneTriangles, parameters, report.samplePointCounts);
    viewer->buildResultLists(sceneTriangles, parameters);
    progress.finish();
    removeAnalysedModel(modelPath, directory);
    window.show();
    return application.exec();
}
