#pragma once

#include "model/daruziziparameters.h"
#include "model/messagelanguage.h"
#include "viewer/resultgeometry.h"

#include <QString>
#include <QStringList>

#include <optional>

// The result seen from `direction`, drawn offscreen and written whole to `path`. False, with
// the reason in error, when it could not be drawn or written.
bool writeResultPicture(const ResultGeometry& geometry, const DaruziziParameters& parameters,
                        const Point& direction, const QString& path, QString& error);

// The pictures of the report's views, as reportPicturePaths names them in folder (created when
// missing), drawn offscreen as the program's snapshots are. The views belong together: when one
// fails, none of the new pictures stays, nor a folder made for them. Returns their paths.
std::optional<QStringList> writeReportViews(const QString& folder, const ResultGeometry& geometry,
                                            const DaruziziParameters& parameters,
                                            MessageLanguage language, QString& error);
