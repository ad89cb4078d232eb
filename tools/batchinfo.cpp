/*
 * Reads a model and prepares its analysis without calculating it, then prints what the preparation
 * produced as one JSON line on standard output. runInfo runs readModelStage and then
 * prepareAnalysis, in that order, and stops at the first stage whose status is not Status::ok.
 * Both stages fill sceneTriangles, which is not local to this file, and the parameters and sun
 * directions declared in runInfo. The helpers in the unnamed namespace each turn one of these
 * results into JSON. The ConsoleProgress is built without shown progress, so it only prints and
 * collects the warning texts of both stages.
 */
#include "tools/batchinfo.h"

#include "app/preparation.h"
#include "app/startup.h"
#include "model/status.h"
#include "tools/consoleprogress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace
{

// Each coordinate is widened to double, since QJsonValue keeps its numbers as double.
QJsonObject pointObject(const Point& p)
{
    return {{"x", double(p.x)}, {"y", double(p.y)}, {"z", double(p.z)}};
}

// Keys repeat the member names as they stand. Floating-point members are widened to double, other
// members go in as they are, and the engine is written by name through engineName rather than as a
// number.
QJsonObject parametersObject(const DaruziziParameters& p)
{
    return {
        {"siteName", p.siteName},
        {"modelCentre", pointObject(p.modelCentre)},
        {"modelRadius", double(p.modelRadius)},
        {"sceneRadius", double(p.sceneRadius)},
        {"is_user_define_site", p.is_user_define_site},
        {"province", p.province},
        {"city", p.city},
        {"latitude", double(p.latitude)},
        {"longitude", double(p.longitude)},
        {"season", p.season},
        {"startHour", double(p.startHour)},
        {"endHour", double(p.endHour)},
        {"bandCount", p.bandCount},
        {"sampleCount", p.sampleCount},
        {"min_angle", double(p.min_angle)},
        {"min_time", p.min_time},
        {"minIncidenceCos", double(p.minIncidenceCos)},
        {"least_span", double(p.least_span)},
        {"sampleSpacing", double(p.sampleSpacing)},
        {"unitsPerMetre", double(p.unitsPerMetre)},
        {"maxTriangleArea", double(p.maxTriangleArea)},
        {"least_time", p.least_time},
        {"ruby_time", p.ruby_time},
        {"elapsedSeconds", p.elapsedSeconds},
        {"itemBufferEdge", p.itemBufferEdge},
        {"engine", engineName(p.engine)},
        {"colourSchemeFlag", p.colourSchemeFlag},
        {"outlineFlag", p.outlineFlag},
        {"textFlag", p.textFlag},
        {"backgroundFlag", p.backgroundFlag},
    };
}

QJsonObject triangleCounts(const SceneStore& store)
{
    // Surroundings are all triangles not flagged analysed, so total always equals analysed plus
    // surroundings: for example, 1200 triangles with 300 analysed give 900 surroundings.
    const auto analysed = std::count_if(store.begin(), store.end(),
                                        [](const SceneTriangle& t) { return t.analysed; });
    const auto total = qint64(store.size());
    return {{"total", total}, {"analysed", qint64(analysed)}, {"surroundings", total - analysed}};
}

QJsonArray directionArray(const SunDirectionTable& sunDirections)
{
    QJsonArray directions;
    // Each direction becomes a three-number array [x, y, z], kept in the table's order.
    for (const Point& d : sunDirections)
        directions.append(QJsonArray{double(d.x), double(d.y), double(d.z)});
    return directions;
}

} // namespace

int runInfo(const QString& modelPath)
{
    DaruziziParameters parameters;
    ConsoleProgress progress;
    int status = readModelStage(modelPath, parameters, sceneTriangles, progress);
    if (status != Status::ok) return status;
    SunDirectionTable sunDirections;
    // prepareAnalysis needs the parameters and the triangles that the reading stage filled first.
    status = prepareAnalysis(parameters, sceneTriangles, sunDirections, progress);
    if (status != Status::ok) return status;

    const QJsonObject info{
        {"parameters", parametersObject(parameters)},
        {"triangles", triangleCounts(sceneTriangles)},
        {"sunDirections", directionArray(sunDirections)},
        {"warnings", QJsonArray::fromStringList(progress.messages())},
    };
    // Compact puts the whole object on one line, and the newline after it ends that line.
    const QByteArray text = QJsonDocument(info).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    return Status::ok;
}
