#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <QString>

#include <optional>

class MyPanelOpenGL;

// Wires the viewer's OBJ and PDF actions to the two exports below.
void installExportActions(MyPanelOpenGL* viewer, const SceneStore& store);

// Asks for the OBJ name (".obj" added to a bare name) and writes the model there with the
// material library beside it; a cancelled dialog touches no file. Problems are shown in
// message boxes. Returns the OBJ's path once it is written.
std::optional<QString> exportObjInteractive(const SceneStore& store,
                                            const DaruziziParameters& parameters);

// Asks for the report name (".pdf" added to a bare name), renders the five views into the
// "img" folder beside the program and writes the report; a cancelled dialog writes nothing.
// Returns the report's path once it is written.
std::optional<QString> exportPdfInteractive(MyPanelOpenGL* viewer);

// The report without its dialog: the "img" folder in programDir (created when missing), one
// snapshot per report view, then the PDF; error says why not.
bool writeReportWithSnapshots(MyPanelOpenGL* viewer, const QString& pdfPath,
                              const QString& programDir, QString& error);
