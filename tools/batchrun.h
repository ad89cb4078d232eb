#pragma once

#include "model/calculationengine.h"

#include <QString>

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

// The whole analysis without a window: the same stages as the program, an offscreen OpenGL
// context where needsOpenGL, progress and messages on standard error. Leaves the model
// file in place. Returns the status of the first failing stage (0 success).
int runBatch(const BatchRunOptions& options);
