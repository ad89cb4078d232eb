#pragma once

#include "app/calculation.h"

#include <QJsonObject>
#include <QString>

// Hours of sunshine of a point, from its counted steps and the window.
double sunshineHours(const Point& point, const DaruziziParameters& parameters);

// One row per sample point of every analysed triangle (band-boundary points excluded).
bool writePointsCsv(const QString& path, const SceneStore& store,
                    const DaruziziParameters& parameters, const std::vector<int>& samplePointCounts,
                    QString& error);

// Stage timings, peak memory, counts, and per analysed face the sampled area and the shares of
// it that reach 1, 2 and 3 hours.
QJsonObject analysisSummary(const SceneStore& store, const DaruziziParameters& parameters,
                            const CalculationReport& report);
