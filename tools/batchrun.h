#pragma once

#include <QString>

struct BatchRunOptions {
    QString modelPath;
    QString pointsPath; // empty: no points file
    bool summary = false;
    QString pngViewsFolder; // empty: no view pictures unless the report needs them
    QString objPath;
    QString pdfPath;
};

// The whole analysis without a window: the same stages as the program, an offscreen OpenGL
// context, progress and messages on standard error. Needs a QGuiApplication. Leaves the model
// file in place. Returns the status of the first failing stage (0 success).
int runBatch(const BatchRunOptions& options);
