#include "app/analysisoutputs.h"

#include "engine/pointops.h"
#include "model/units.h"
#include "model/wholefile.h"

#include <QFile>
#include <QJsonArray>
#include <QTextStream>

#include <cmath>
#include <map>
#include <sys/resource.h>

namespace
{

double triangleAreaSquareMetres(const Point& a, const Point& b, const Point& c)
{
    const Point n =
        cross(Point(b.x - a.x, b.y - a.y, b.z - a.z), Point(c.x - a.x, c.y - a.y, c.z - a.z));
    const double area = 0.5 * std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    return area / (inchesPerMetre * inchesPerMetre);
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

struct FaceArea {
    double sampled = 0;
    double reaching[3] = {0, 0, 0}; // at least 1, 2 and 3 hours
};

void writePointRows(QTextStream& out, const SceneStore& store, const DaruziziParameters& parameters,
                    const std::vector<int>& samplePointCounts)
{
    out << "triangle,face,point,x,y,z,nx,ny,nz,sunSteps,hours\n";
    for (const SceneTriangle& triangle : store) {
        if (!triangle.analysed || triangle.subTriangles.empty()) continue;
        const Point normal = unitNormal(triangle.corner0, triangle.corner1, triangle.corner2);
        const int sampleCount =
            std::min<int>(int(triangle.points.size()), samplePointCounts.at(triangle.index));
        for (int i = 0; i < sampleCount; ++i) {
            const Point& p = triangle.points[i];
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

double sunshineHours(const Point& point, const DaruziziParameters& parameters)
{
    if (parameters.sampleCount <= 0) return 0;
    return double(point.sunSteps) * (parameters.endHour - parameters.startHour) /
           parameters.sampleCount;
}

bool writePointsCsv(const QString& path, const SceneStore& store,
                    const DaruziziParameters& parameters, const std::vector<int>& samplePointCounts,
                    QString& error)
{
    return writeWholeFile(
        path,
        [&](QIODevice& file) {
            QTextStream out(&file);
            writePointRows(out, store, parameters, samplePointCounts);
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        error);
}

QJsonObject analysisSummary(const SceneStore& store, const DaruziziParameters& parameters,
                            const CalculationReport& report)
{
    QJsonObject timings;
    qint64 total = 0;
    for (const StageTiming& stage : report.stageTimings) {
        timings.insert(stage.name, stage.milliseconds);
        total += stage.milliseconds;
    }
    timings.insert(QStringLiteral("total"), total);

    qint64 visible = 0;
    qint64 samplePoints = 0;
    qint64 subTriangles = 0;
    std::map<int, FaceArea> faces;
    for (const SceneTriangle& triangle : store) {
        visible += triangle.visible;
        if (!triangle.analysed) continue;
        samplePoints +=
            triangle.subTriangles.empty() ? 0 : report.samplePointCounts.at(triangle.index);
        FaceArea& face = faces[triangle.faceIndex];
        for (const SubTriangle& sub : triangle.subTriangles) {
            if (isRetired(sub)) continue;
            ++subTriangles;
            const Point& a = triangle.points[sub.a];
            const Point& b = triangle.points[sub.b];
            const Point& c = triangle.points[sub.c];
            const double area = triangleAreaSquareMetres(a, b, c);
            const double hours = (sunshineHours(a, parameters) + sunshineHours(b, parameters) +
                                  sunshineHours(c, parameters)) /
                                 3;
            face.sampled += area;
            for (int h = 0; h < 3; ++h)
                if (hours >= h + 1) face.reaching[h] += area;
        }
    }

    QJsonArray faceList;
    for (const auto& [index, face] : faces) {
        // A structured binding cannot be captured in C++17, so the lambda takes the record.
        const auto share = [](const FaceArea& area, int h) {
            return area.sampled > 0 ? area.reaching[h] / area.sampled : 0.0;
        };
        faceList.append(QJsonObject{{QStringLiteral("face"), index},
                                    {QStringLiteral("sampledAreaSquareMetres"), face.sampled},
                                    {QStringLiteral("shareAtLeast1Hour"), share(face, 0)},
                                    {QStringLiteral("shareAtLeast2Hours"), share(face, 1)},
                                    {QStringLiteral("shareAtLeast3Hours"), share(face, 2)}});
    }

    const QJsonObject counts{
        {QStringLiteral("triangles"), qint64(store.size())},
        {QStringLiteral("visibleTriangles"), visible},
        {QStringLiteral("samplePoints"), samplePoints},
        {QStringLiteral("subTriangles"), subTriangles},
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
