#include "model/modelreader.h"
#include "model/floatparse.h"
#include "model/modeltriangle.h"
#include "model/status.h"
#include "model/units.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Settings as the file gives them, checked once it is read; the sentinel is beyond every
// valid coordinate.
struct FileSite {
    float latitude = 1000.0f;
    float longitude = 1000.0f;
    bool unknownEngine = false;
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

// Returns false when a decimal setting, or a value derived from it, is not a finite number: the
// analysis could not use it, and a clamp would hide the fault.
bool applySetting(QStringView key, QStringView value, DaruziziParameters& parameters,
                  FileSite& site)
{
    if (key == u"min_angle") {
        parameters.min_angle = value.toFloat();
        if (!std::isfinite(parameters.min_angle)) return false;
        parameters.min_angle = std::max(parameters.min_angle, 1.0f);
        parameters.minIncidenceCos = std::cos((90.0f - parameters.min_angle) * degreePi / 180.0f);
        return std::isfinite(parameters.minIncidenceCos);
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
        return std::isfinite(site.longitude);
    } else if (key == u"latitude") {
        site.latitude = value.toFloat();
        return std::isfinite(site.latitude);
    } else if (key == u"season") {
        parameters.season = value.toInt();
    } else if (key == u"least_span") {
        parameters.least_span = value.toFloat();
        if (!std::isfinite(parameters.least_span)) return false;
        parameters.least_span = std::max(parameters.least_span, 0.5f);
        parameters.sampleSpacing = parameters.unitsPerMetre * parameters.least_span;
        parameters.maxTriangleArea = parameters.sampleSpacing * parameters.sampleSpacing * 10000;
        return std::isfinite(parameters.maxTriangleArea);
    } else if (key == u"least_time") {
        parameters.least_time = std::max(value.toInt(), 1);
    } else if (key == u"ruby_time") {
        parameters.ruby_time = value.toInt();
    } else if (key == u"engine") {
        const std::optional<CalculationEngine> engine = engineNamed(value);
        site.unknownEngine = !engine;
        if (engine) parameters.engine = *engine;
    }
    return true;
}

// Lines of a device split at "\n", a "\r" before it dropped. QTextStream rescans a line from
// its start on every refill, which one very long line makes quadratic in an instrumented build;
// here every byte is looked at once.
class LineReader
{
public:
    enum Result { line, end, tooLong };

    explicit LineReader(QIODevice& source) : device(source) {}

    Result next(QString& text)
    {
        const char* newline = nullptr;
        for (;;) {
            const char* first = buffer.constData() + start;
            newline = static_cast<const char*>(
                std::memchr(first + scanned, '\n', std::size_t(buffer.size() - start - scanned)));
            if (newline) break;
            scanned = buffer.size() - start;
            // One byte more than the limit may be the "\r" of the line end.
            if (scanned > longestModelLine + 1) return tooLong;
            buffer.remove(0, start);
            start = 0;
            const qsizetype kept = buffer.size();
            buffer.resize(kept + chunkSize);
            const qint64 got = device.read(buffer.data() + kept, chunkSize);
            buffer.resize(kept + qsizetype(std::max<qint64>(got, 0)));
            if (got <= 0) break; // the last line may have no line end
        }
        const qsizetype length = newline ? newline - (buffer.constData() + start) : scanned;
        if (!newline && length == 0) return end;
        qsizetype textLength = length;
        if (textLength > 0 && buffer[start + textLength - 1] == '\r') --textLength;
        if (textLength > longestModelLine) return tooLong;
        text = decoder.decode(QByteArrayView(buffer.constData() + start, textLength));
        start += newline ? length + 1 : length;
        scanned = 0;
        return line;
    }

private:
    static constexpr qsizetype chunkSize = qsizetype(1) << 16;

    QIODevice& device;
    QStringDecoder decoder{QStringDecoder::System};
    QByteArray buffer;
    qsizetype start = 0;   // first byte of the next line
    qsizetype scanned = 0; // bytes from start on known to hold no line end
};

Point vertexAt(const std::vector<QStringView>& parts, std::size_t first)
{
    return Point(parseFloat(parts[first]), parseFloat(parts[first + 1]),
                 parseFloat(parts[first + 2]), true);
}

// Every three vertices after the first word make a triangle; leftovers are ignored.
int readFaceLine(const std::vector<QStringView>& parts, int faceIndex,
                 const DaruziziParameters& parameters, SceneStore& store, int& triangleCounter,
                 long long triangleLimit)
{
    const bool analysed = parts[0] == u"SFACE";
    const std::size_t triangleCount = (parts.size() - 1) / 3 / 3;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        const std::size_t first = 1 + 9 * t;
        const int status = addModelTriangle(
            store, faceIndex, analysed, vertexAt(parts, first), vertexAt(parts, first + 3),
            vertexAt(parts, first + 6), parameters.maxTriangleArea, triangleCounter, triangleLimit);
        if (status != Status::ok) return status;
    }
    return Status::ok;
}

} // namespace

int readModelFile(const QString& path, DaruziziParameters& parameters, SceneStore& store,
                  UnusableLine* unusable)
{
    // A FIFO or a device would block the open or never end.
    if (!QFileInfo(path).isFile()) return Status::unreadableModel;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Status::unreadableModel;
    return readModel(file, parameters, store, unusable);
}

int readModel(QIODevice& device, DaruziziParameters& parameters, SceneStore& store,
              UnusableLine* unusable, long long triangleLimit)
{
    LineReader lines(device);
    FileSite site;
    int faceCounter = -1;
    int triangleCounter = int(store.size()) - 1; // keeps index = position in a filled store
    QString line;
    std::vector<QStringView> parts;
    for (qint64 number = 1;; ++number) {
        const LineReader::Result result = lines.next(line);
        if (result == LineReader::end) break;
        if (result == LineReader::tooLong) {
            if (unusable) *unusable = UnusableLine{number, QString()};
            return Status::unusableLine;
        }
        if (number == 1) continue; // the header says nothing we use
        splitAtSpaces(line, parts);
        if (parts.size() < 3) continue;
        if (parts[0] == u"CONFIG") {
            if (!applySetting(parts[1], parts[2], parameters, site)) {
                if (unusable) *unusable = UnusableLine{number, parts[1].toString()};
                return Status::unusableLine;
            }
        } else if (parts[0] == u"SFACE" || parts[0] == u"FACE") {
            ++faceCounter;
            const int status =
                readFaceLine(parts, faceCounter, parameters, store, triangleCounter, triangleLimit);
            if (status != Status::ok) return status;
        }
    }
    if (site.unknownEngine) return Status::unknownEngine;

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
