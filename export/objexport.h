#pragma once

#include "model/daruziziparameters.h"
#include "model/messagelanguage.h"
#include "model/scenetriangle.h"

#include <QString>
#include <QStringList>

// How an OBJ export went. A library not placed beside a written OBJ leaves the model usable, so
// it is a warning; an OBJ not written (no name, no access) is a failure and places no library.
struct ObjExportResult {
    bool objWritten = false;
    bool oldMaterialKept = false;   // an old daruzizi.mtl beside the target could not be removed
    bool materialNotCopied = false; // the shipped material library could not be copied
};

// The name of the material library, shipped beside the program and copied beside each export.
inline const QString materialLibraryName = QStringLiteral("daruzizi.mtl");

// The material library shipped beside the running program.
QString shippedMaterialLibrary();

// Writes the analysed surfaces as faces with hour-class materials and the surroundings as
// outlines, in metres, and copies materialSource beside the OBJ file. A failing material
// copy does not stop the OBJ; an empty objPath touches no file at all.
ObjExportResult writeObjModel(const QString& objPath, const SceneStore& store,
                              const DaruziziParameters& parameters, const QString& materialSource);

// The export's problems in the order the user reads them, the failure last; empty when all
// went well.
QStringList objExportMessages(const ObjExportResult& result, const QString& objPath,
                              MessageLanguage language);
