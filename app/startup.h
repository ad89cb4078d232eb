#pragma once

#include "engine/progress.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <QString>

// The model file's name from the first line of "cmd.txt" in `directory`, unchanged; a name that
// matches no file when the command file cannot be opened, so that reading then fails.
QString readCommandFile(const QString& directory);

// Reads the model into the store, telling the user why when it cannot. Returns a status.
int readModelStage(const QString& modelPath, DaruziziParameters& parameters, SceneStore& store,
                   Progress& progress);
