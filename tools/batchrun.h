#pragma once

#include "model/calculationengine.h"

#include <QString>

#include <functional>
#include <optional>

struct BatchRunOptions {
    QString modelPath;
    std::optional<CalculationEngine> engine; // none: as the model file says
    QString pointsPath;                      // empty: no points file
    bool summary = false;
    QString pngViewsFolder; // empty: no view pictures unless the report needs them
    QString objPath;
    QString pdfPath;
};

// Whether the run draws with OpenGL (item buffers, report views), so that it needs a
// QGuiApplication and a display; otherwise a QCoreApplication will do.
bool needsOpenGL(const BatchRunOptions& options);

// Makes the application object a run needs once the model file has named its engine (given in
// the options); returns a status (0 success).
using ApplicationStart = std::function<int(const BatchRunOptions& options)>;

// The whole analysis without a window: the same stages as the program, an offscreen OpenGL
// context where needsOpenGL, progress and messages on standard error. The application object
// does not exist while the model is read: startApplication makes it before the calculation.
// Leaves the model file in place. Returns the status of the first failing stage (0 success).
int runBatch(const BatchRunOptions& options, const ApplicationStart& startApplication);
