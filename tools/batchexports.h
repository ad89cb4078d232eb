#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <QString>
#include <QStringList>

// The five report views as 0.png … 4.png in folder (created when missing), drawn as the
// program's offscreen snapshots draw them. Returns the pictures' paths, empty on failure.
QStringList writeReportViews(const QString& folder, const SceneStore& store,
                             const DaruziziParameters& parameters, QString& error);

// The OBJ model with the material library shipped beside this program.
bool writeObjExport(const QString& objPath, const SceneStore& store,
                    const DaruziziParameters& parameters, QString& error);
