#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <QString>

// Problems of an OBJ export, as bits of writeObjModel's result; 0 means all went well.
namespace ObjProblem
{
constexpr int materialNotRemoved = 1; // an old daruzizi.mtl beside the target stays in place
constexpr int materialNotCopied = 2;  // the shipped material library could not be copied
constexpr int objNotWritten = 4;      // the OBJ file could not be written (no name, no access)
} // namespace ObjProblem

// The name of the material library, shipped beside the program and copied beside each export.
inline const QString materialLibraryName = QStringLiteral("daruzizi.mtl");

// Writes the analysed surfaces as faces with hour-class materials and the surroundings as
// outlines, in metres, and copies materialSource beside the OBJ file. A failing material
// copy does not stop the OBJ; an empty objPath touches no file at all.
int writeObjModel(const QString& objPath, const SceneStore& store,
                  const DaruziziParameters& parameters, const QString& materialSource);
