#pragma once

#include "model/daruziziparameters.h"

#include <QString>
#include <QStringList>

// Writes the six-page A4 report to pdfPath: a cover with the parameter table, then one page
// per picture of viewImages (PNG files in the order of reportViews()). Header lines and logo
// come from programDir. On failure error says why, and an older file at pdfPath is left as it
// was.
bool writePdfReport(const QString& pdfPath, const DaruziziParameters& parameters,
                    const QStringList& viewImages, const QString& programDir, QString& error);
