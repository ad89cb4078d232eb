#pragma once

#include "model/daruziziparameters.h"
#include "model/point.h"

#include <QString>
#include <QStringList>

#include <vector>

// One standard view of the report: its caption and the direction from the model centre
// towards the eye.
struct ReportView {
    QString caption;
    Point direction;
};

// South, east and west elevations, then the south-east and south-west axonometric views.
std::vector<ReportView> reportViews();

// The pictures of the views in folder: "0.png" … "4.png", in view order.
QStringList reportPicturePaths(const QString& folder);

// Where the program keeps them: "<programDir>/img".
QString reportImageFolder(const QString& programDir);

// The parameter table as label, value, label, value, … (eight rows).
QStringList reportParameterCells(const DaruziziParameters& parameters);

// The three header lines: the vendor's by default, or the first three lines of the UTF-8
// file "company.cfg" in programDir (a missing line gives an empty one).
QStringList reportHeaderLines(const QString& programDir);

// "logo.png" in programDir, else "company.png", else empty.
QString reportLogoPath(const QString& programDir);
