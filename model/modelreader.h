#pragma once

#include "model/daruziziparameters.h"
#include "model/point.h"
#include "model/scenetriangle.h"

#include <QString>

// Reads the model file: setting lines into the parameters, face lines as triangles appended to
// the store. Returns 0, or a status of model/status.h (unreadable file, too many triangles,
// user-defined site out of range).
int readModelFile(const QString& path, DaruziziParameters& parameters, SceneStore& store);
