#include "model/modelreader.h"
#include "model/floatparse.h"
#include "model/modeltriangle.h"
#include "model/status.h"
#include "model/units.h"

#include <QFile>
#include <QStringView>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Site coordinates as the file gives them; the sentinel is beyond every valid value.
struct FileSite {
    float latitude = 1000.0f;
    float longitude = 1000.0f;
};

// Splits at every single space; empty parts count, so "a  b " has four parts.
void splitAtSpaces(QStringView line, std::vector<QStringView>& parts)
{
    parts.clear();
    qsizetype start = 0;
    for (qsizetype space = line.indexOf(u' '); space >= 0; space = line.indexOf(u' ', start)) {
        parts.push_back(line.mid(start, space - start));
        start = space + 1;
    }
    parts.push_back(line.mid(start));
}

void applySetting(QStringView key, QStringView value, DaruziziParameters& parameters,
                  FileSite& site)
{
    if (key == u"min_angle") {
        parameters.min_angle = value.toFloat();
        // Written so that not-a-number also falls back to the least angle.
        if (!(parameters.min_angle >= 1.0f)) parameters.min_angle = 1.0f;
        parameters.minIncidenceCos = std::cos((90.0f - parameters.min_angle) * degreePi / 180.0f);
    } else if (key == u"min_time") {
        parameters.min_time = value.toInt();
    } else if (key == u"is_user_define_site") {
        parameters.is_user_define_site = value != u"false";
    } else if (key == u"province") {
        parameters.province = value.toInt();
    } else if (key == u"city") {
        parameters.city = value.toInt();
    } else if (key == u"longtitude") {
        site.longitude = value.toFloat();
    } else if (key == u"latitude") {
        site.latitude = value.toFloat();
    } else if (key == u"season") {
        parameters.season = value.toInt();
    } else if (key == u"least_span") {
        parameters.least_span = value.toFloat();
        // A not-a-number spacing would leave no area limit, dropping every triangle.
        if (!(parameters.least_span >= 0.5f)) parameters.least_span = 0.5f;
        parameters.sampleSpacing = parameters.unitsPerMetre * parameters.least_span;
        parameters.maxTriangleArea = parameters.sampleSpacing * parameters.sampleSpacing * 10000;
    } else if (key == u"least_time") {
        parameters.least_time = std::max(value.toInt(), 1);
    } else if (key == u"ruby_time") {
        parameters.ruby_time = value.toInt();
    }
}

Point vertexAt(const std::vector<QStringView>& parts, std::size_t first)
{
    return Point(parseFloat(parts[first]), parseFloat(parts[first + 1]),
                 parseFloat(parts[first + 2]), true);
}

// Every three vertices after the first word make a triangle; leftovers are ignored.
int readFaceLine(const std::vector<QStringView>& parts, int faceIndex,
                 const DaruziziParameters& parameters, SceneStore& store, int& triangleCounter)
{
    const bool analysed = parts[0] == u"SFACE";
    const std::size_t triangleCount = (parts.size() - 1) / 3 / 3;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const std::size_t first = 1 + 9 * t;
        const int status = addModelTriangle(store, faceIndex, analysed, vertexAt(parts, first),
                                            vertexAt(parts, first + 3), vertexAt(parts, first + 6),
                                            parameters.maxTriangleArea, triangleCounter);
        if (status != Status::ok) return status;
    }
    return Status::ok;
}

} // namespace

int readModelFile(const QString& path, DaruziziParameters& parameters, SceneStore& store)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return Status::unreadableModel;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::System);

    FileSite site;
    int faceCounter = -1;
    int triangleCounter = int(store.size()) - 1; // keeps index = position in a filled store
    QString line;
    std::vector<QStringView> parts;
    stream.readLineInto(&line); // the header says nothing we use
    while (stream.readLineInto(&line)) {
        splitAtSpaces(line, parts);
        if (parts.size() < 3) continue;
        if (parts[0] == u"CONFIG") {
            applySetting(parts[1], parts[2], parameters, site);
        } else if (parts[0] == u"SFACE" || parts[0] == u"FACE") {
            ++faceCounter;
            const int status = readFaceLine(parts, faceCounter, parameters, store, triangleCounter);
            if (status != Status::ok) return status;
        }
    }
    file.close();

    if (parameters.is_user_define_site) {
        // Written so that not-a-number fails as well.
        const bool inRange = site.longitude > -180.0f && site.longitude < 180.0f &&
                             site.latitude > -90.0f && site.latitude < 90.0f;
        if (!inRange) return Status::siteOutOfRange;
        parameters.latitude = site.latitude;
        parameters.longitude = site.longitude;
    } else {
        parameters.latitude = 0;
        parameters.longitude = 0;
    }
    // The radius is still 0 here, so this always picks 1500.
    parameters.itemBufferEdge =
        parameters.modelRadius > parameters.unitsPerMetre * 100 ? 1000 : 1500;
    return Status::ok;
}
