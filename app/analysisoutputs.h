#pragma once

#include "app/calculation.h"
#include "engine/resultsummary.h"

#include <QJsonObject>
#include <QString>

// The points file's first line; its columns, one row per point.
inline constexpr char pointsCsvHeader[] = "triangle,face,point,x,y,z,nx,ny,nz,sunSteps,hours";
inline constexpr int pointsCsvColumns = 11;

// One row per sample point of every analysed triangle (band-boundary points excluded).
bool writePointsCsv(const QString& path, const SceneStore& store,
                    const DaruziziParameters& parameters, const std::vector<int>& samplePointCounts,
                    QString& error);

// The summary as JSON, with the run's stage timings, peak memory and ray counts: per analysed
// face the sampled area and the shares of it that reach 1, 2 and 3 hours.
QJsonObject analysisSummary(const ResultSummary& summary, const DaruziziParameters& parameters,
                            const CalculationReport& report);
