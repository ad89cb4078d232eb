/*
 * Turns a finished analysis into two outputs, a CSV of the sample points and a JSON summary.
 * writePointsCsv hands writeWholeFile a callback that streams the rows. The rows of each triangle
 * stop at its recorded sample-point count, so points appended after that count was taken stay out.
 * analysisSummary gathers the report's stage timings and pass counters, the process's peak memory
 * and the per-face shares of sampled area.
 */
#include "app/analysisoutputs.h"

#include "engine/pointops.h"
#include "model/wholefile.h"

#include <QFile>
#include <QJsonArray>
#include <QTextStream>

#include <sys/resource.h>

namespace
{

// ru_maxrss is taken as kilobytes and scaled to bytes; it is the process's peak up to the moment
// the summary is built, not a per-stage figure.
qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

void writePointRows(QTextStream& out, const SceneStore& store, const DaruziziParameters& parameters,
                    const std::vector<int>& samplePointCounts)
{
    out << pointsCsvHeader << '\n';
    for (const SceneTriangle& triangle : store) {
        if (!triangle.analysed || triangle.subTriangles.empty()) continue;
        // One normal per triangle, from its three corners, repeated on every row of that triangle.
        const Point normal = unitNormal(triangle.corner0, triangle.corner1, triangle.corner2);
        // The count is capped by the points actually present, e.g. 2500 points with a recorded
        // count of 2480 writes rows 0 to 2479; `at` throws when a triangle index lies beyond the
        // recorded counts.
        const int sampleCount =
            std::min<int>(int(triangle.points.size()), samplePointCounts.at(triangle.index));
        for (int i = 0; i < sampleCount; ++i) {
            const Point& p = triangle.points[i];
            // Nine significant digits let each float be read back to the same value; the eleven
            // columns follow pointsCsvHeader.
            out << triangle.index << ',' << triangle.faceIndex << ',' << i << ','
                << QString::number(p.x, 'g', 9) << ',' << QString::number(p.y, 'g', 9) << ','
                << QString::number(p.z, 'g', 9) << ',' << QString::number(normal.x, 'g', 9) << ','
                << QString::number(normal.y, 'g', 9) << ',' << QString::number(normal.z, 'g', 9)
                << ',' << p.sunSteps << ',' << QString::number(sunshineHours(p, parameters), 'g', 9)
                << '\n';
        }
    }
}

} // namespace

bool writePointsCsv(const QString& path, const SceneStore& store,
                    const DaruziziParameters& parameters, const std::vector<int>& samplePointCounts,
                    QString& error)
{
    return writeWholeFile(
        path,
        [&](QIODevice& file) {
            QTextStream out(&file);
            writePointRows(out, store, parameters, samplePointCounts);
            // The stream buffers, so it is flushed before its status is read; a write error then
            // makes the callback return false.
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        error);
}

QJsonObject analysisSummary(const ResultSummary& summary, const DaruziziParameters& parameters,
                            const CalculationReport& report)
{
    QJsonObject timings;
    qint64 total = 0;
    // Each stage is keyed by its own name, and runCalculation gives every stage a distinct one;
    // because StageClock restarts at each stage, the sum is the whole calculation's time.
    for (const StageTiming& stage : report.stageTimings) {
        timings.insert(stage.name, stage.milliseconds);
        total += stage.milliseconds;
    }
    timings.insert(QStringLiteral("total"), total);

    QJsonArray faceList;
    for (const FaceSunshine& face : summary.faces)
        faceList.append(
            QJsonObject{{QStringLiteral("face"), face.face},
                        {QStringLiteral("sampledAreaSquareMetres"), face.area.total},
                        {QStringLiteral("shareAtLeast1Hour"), reachingShare(face.area, 1)},
                        {QStringLiteral("shareAtLeast2Hours"), reachingShare(face.area, 2)},
                        {QStringLiteral("shareAtLeast3Hours"), reachingShare(face.area, 3)}});

    // Sizes are cast to qint64 for QJsonValue; evaluations and exact tests add up both passes.
    const QJsonObject counts{
        {QStringLiteral("triangles"), qint64(summary.triangles)},
        {QStringLiteral("visibleTriangles"), qint64(summary.visibleTriangles)},
        {QStringLiteral("samplePoints"), qint64(summary.samplePoints)},
        {QStringLiteral("subTriangles"), qint64(summary.subTriangles)},
        {QStringLiteral("timeSteps"), parameters.sampleCount},
        {QStringLiteral("pointEvaluations"),
         report.firstPass.pointEvaluations + report.secondPass.pointEvaluations},
        {QStringLiteral("exactTests"), report.firstPass.exactTests + report.secondPass.exactTests},
    };
    return QJsonObject{{QStringLiteral("engine"), engineName(parameters.engine)},
                       {QStringLiteral("stageMilliseconds"), timings},
                       {QStringLiteral("peakResidentBytes"), peakResidentBytes()},
                       {QStringLiteral("itemBufferBytes"), qint64(report.itemBufferBytes)},
                       {QStringLiteral("counts"), counts},
                       {QStringLiteral("faces"), faceList}};
}
