#pragma once

#include "engine/progress.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <QString>

#include <optional>

// The model file's name from the first line of "cmd.txt" in `directory`, unchanged; none when
// the command file cannot be opened.
std::optional<QString> readCommandFile(const QString& directory);

// The model file named in "cmd.txt": a bare name or relative path lies in `directory`, an
// absolute path stays as it is.
QString modelPathIn(const QString& directory, const QString& commandName);

// After a complete analysis: deletes the model file only when it is a regular file (not a link)
// in `directory`, the program's folder where the plug-in writes it, or below it. A model read
// from elsewhere is the user's and stays. Returns whether it was deleted.
bool removeAnalysedModel(const QString& modelPath, const QString& directory);

// Reads the model into the store, telling the user why when it cannot. Returns a status.
int readModelStage(const QString& modelPath, DaruziziParameters& parameters, SceneStore& store,
                   Progress& progress);
