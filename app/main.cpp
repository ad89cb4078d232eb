#include "app/analysisoutputs.h"
#include "app/calculation.h"
#include "app/dialogprogress.h"
#include "app/preparation.h"
#include "app/startup.h"
#include "model/status.h"
#include "ui/exportactions.h"
#include "ui/mainwindow.h"
#include "viewer/mypanelopengl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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
    const QString modelPath = directory + QLatin1Char('/') + readCommandFile(directory);

    int status = readModelStage(modelPath, parameters, sceneTriangles, progress);
    if (status != Status::ok) return status;
    SunDirectionTable sunDirections;
    status = prepareAnalysis(parameters, sceneTriangles, sunDirections, progress);
    if (status != Status::ok) return status;

    MainWindow window;
    MyPanelOpenGL* viewer = window.panelOpenGL();
    viewer->setRenderInputs(sceneTriangles, sunDirections, parameters);
    installExportActions(viewer, sceneTriangles);

    RenderDataList buffers;
    CalculationReport report;
    status = runCalculation(sceneTriangles, parameters, sunDirections, QThread::idealThreadCount(),
                            progress, buffers, report);
    if (status != Status::ok) return status;

    parameters.elapsedSeconds = int(runClock.elapsed() / 1000);
    // Test hook: end-to-end tests compare the program's points with the command-line tool's.
    const QString testPointsPath = qEnvironmentVariable("DARUZIZI_TEST_POINTS");
    if (!testPointsPath.isEmpty()) {
        QString error;
        writePointsCsv(testPointsPath, sceneTriangles, parameters, report.samplePointCounts, error);
    }
    viewer->buildResultLists(sceneTriangles, parameters);
    progress.finish();
    QFile::remove(modelPath);
    window.show();
    return application.exec();
}
