/*
 * Cuts a model into a folder of tile models, and later merges the tiles' point results back into
 * whole-model numbering. splitModel reads the model and sun table through readForTiling and groups
 * triangles with assignTiles and addSurroundings. writeTileSet then writes each tile model from
 * the model's own header and setting lines plus that tile's faces, and writes the manifest last.
 * mergeTiles reads that manifest and turns each tile's points file back into whole-model rows
 * through the manifest's analysed pairs. It sorts those rows and writes the merged points file and
 * a per-face JSON summary; the manifest is the only state the two halves share.
 */
#include "tools/tileset.h"

#include "app/analysisoutputs.h"
#include "app/preparation.h"
#include "app/startup.h"
#include "engine/resultsummary.h"
#include "model/status.h"
#include "model/wholefile.h"
#include "tools/consoleprogress.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace
{

// The header line and every setting line of the model file, as written there.
bool readSettingLines(const QString& modelPath, QStringList& lines, QString& error)
{
    QFile file(modelPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = modelPath + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QTextStream in(&file);
    // The same system encoding is used when writeTileModel writes these lines back, so reading and
    // writing agree.
    in.setEncoding(QStringConverter::System);
    QString line;
    // Only the first line is kept unconditionally; every later line is kept only when it starts
    // with "CONFIG ", so face lines are dropped. An empty file gives an empty list and still
    // succeeds.
    if (in.readLineInto(&line)) lines << line;
    while (in.readLineInto(&line))
        if (line.startsWith(QStringLiteral("CONFIG "))) lines << line;
    return true;
}

// Nine significant digits bring every single-precision value back unchanged.
void writeCorner(QTextStream& out, const Point& p)
{
    out << ' ' << QString::number(double(p.x), 'g', 9) << ' '
        << QString::number(double(p.y), 'g', 9) << ' ' << QString::number(double(p.z), 'g', 9);
}

// One face line per face of the whole model among `triangles` (ascending store indices).
void writeFaceLines(QTextStream& out, const SceneStore& store, const std::vector<int>& triangles,
                    const char* kind)
{
    // Consecutive triangles with the same faceIndex share one line. For triangles 4 and 5 of face
    // 2 and then triangle 6 of face 3, this writes one line of kind plus six corners and one line
    // with three corners. A face whose triangles are not adjacent in `triangles` is split over
    // several lines, and an empty list writes nothing.
    int face = -1;
    for (const int i : triangles) {
        const SceneTriangle& t = store[std::size_t(i)];
        if (t.faceIndex != face) {
            // Ends the previous face's line before the next one starts.
            if (face != -1) out << '\n';
            out << kind;
            face = t.faceIndex;
        }
        writeCorner(out, t.corner0);
        writeCorner(out, t.corner1);
        writeCorner(out, t.corner2);
    }
    if (face != -1) out << '\n';
}

bool writeTileModel(const QString& path, const QStringList& settingLines, const SceneStore& store,
                    const Tile& tile, QString& error)
{
    // Setting lines come first, then analysed faces as SFACE and surroundings as FACE; the
    // closure's result reports whether the stream wrote everything.
    return writeWholeFile(
        path,
        [&](QIODevice& file) {
            QTextStream out(&file);
            out.setEncoding(QStringConverter::System);
            for (const QString& line : settingLines)
                out << line << '\n';
            writeFaceLines(out, store, tile.analysed, "SFACE");
            writeFaceLines(out, store, tile.surroundings, "FACE");
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        error);
}

// Each analysed entry is the pair [store index, face index]. readTilePoints takes column 0 of the
// tile's points file as a position in this array, while surroundings are plain store indices. File
// names follow tileName, so tile 2 gives tile-2.txt and tile-2.csv.
QJsonObject tileEntry(std::size_t number, const Tile& tile, const SceneStore& store)
{
    QJsonArray analysed;
    for (const int i : tile.analysed)
        analysed.append(QJsonArray{i, store[std::size_t(i)].faceIndex});
    QJsonArray surroundings;
    for (const int i : tile.surroundings)
        surroundings.append(i);
    const QString name = tileName(number);
    return {{"name", name},
            {"model", name + QStringLiteral(".txt")},
            {"points", name + QStringLiteral(".csv")},
            {"row", tile.row},
            {"column", tile.column},
            {"bounds", QJsonObject{{"minX", tile.bounds.minX},
                                   {"minY", tile.bounds.minY},
                                   {"maxX", tile.bounds.maxX},
                                   {"maxY", tile.bounds.maxY},
                                   {"lowestZ", tile.bounds.lowestZ}}},
            {"analysed", analysed},
            {"surroundings", surroundings}};
}

bool writeJson(const QString& path, const QJsonObject& object, QString& error)
{
    return writeWholeFile(path, QJsonDocument(object).toJson(), error);
}

// A row of a tile's points file moved into whole-model numbering; rest keeps the remaining columns
// as text so they are copied unchanged.
struct MergedRow {
    int triangle; // of the whole model
    int face;
    int point;
    QString rest; // the columns after the point index
};

// One tile's points file into rows of the whole model, through the tile's manifest entry.
bool readTilePoints(const QString& folder, const QJsonObject& entry, std::vector<MergedRow>& rows,
                    std::map<int, SunshineTally>& faces, QString& error)
{
    const QString name = entry.value(QStringLiteral("name")).toString();
    const QString path = QDir(folder).filePath(entry.value(QStringLiteral("points")).toString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("%1: no points file %2 (the tile's run is missing or failed)")
                    .arg(name, path);
        return false;
    }
    // Maps a tile-local triangle number to its [store index, face index] pair, as written by
    // tileEntry.
    const QJsonArray analysed = entry.value(QStringLiteral("analysed")).toArray();
    QTextStream in(&file);
    QString line;
    // The header must equal pointsCsvHeader exactly; an empty file fails here too.
    if (!in.readLineInto(&line) || line != QLatin1String(pointsCsvHeader)) {
        error = QStringLiteral("%1: %2 is not a points file").arg(name, path);
        return false;
    }
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char(','));
        bool triangleRead = false;
        bool pointRead = false;
        const int triangle = fields.value(0).toInt(&triangleRead);
        const int point = fields.value(2).toInt(&pointRead);
        // Rejects rows with the wrong column count, a non-integer triangle or point, or a triangle
        // outside analysed, so analysed[triangle] below reads a real entry. The whole merge stops
        // at the first bad row.
        if (fields.size() != pointsCsvColumns || !triangleRead || !pointRead || triangle < 0 ||
            triangle >= analysed.size()) {
            error = QStringLiteral("%1: %2 has a row that is not one of the tile's points: %3")
                        .arg(name, path, line);
            return false;
        }
        const QJsonArray origin = analysed[triangle].toArray();
        const int face = origin[1].toInt();
        // Column 0 becomes the whole model's triangle and column 1 its face, and everything from
        // the fourth column on is copied. For example, tile row "2,7,5,..." with analysed[2] =
        // [140, 31] becomes "140,31,5,...".
        rows.push_back({origin[0].toInt(), face, point, fields.mid(3).join(QLatin1Char(','))});
        // faces is keyed by whole-model face, so points of one face that came from several tiles
        // add into one tally.
        addToTally(faces[face], fields[10].toDouble(), 1); // each point counts once
    }
    return true;
}

bool writeMergedPoints(const QString& path, std::vector<MergedRow>& rows, QString& error)
{
    // Rows arrive grouped by tile in manifest order; sorting by whole-model triangle, then point,
    // restores ascending whole-model order.
    std::sort(rows.begin(), rows.end(), [](const MergedRow& a, const MergedRow& b) {
        return std::tie(a.triangle, a.point) < std::tie(b.triangle, b.point);
    });
    return writeWholeFile(
        path,
        [&](QIODevice& file) {
            QTextStream out(&file);
            // The header is written even when there are no rows.
            out << pointsCsvHeader << '\n';
            for (const MergedRow& row : rows)
                out << row.triangle << ',' << row.face << ',' << row.point << ',' << row.rest
                    << '\n';
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        error);
}

// std::map iterates in ascending face index, so faceList comes out sorted. tiles counts the
// manifest entries, and samplePoints counts every merged row.
QJsonObject mergedSummary(std::size_t tileCount, std::size_t pointCount,
                          const std::map<int, SunshineTally>& faces)
{
    QJsonArray faceList;
    for (const auto& [index, points] : faces)
        faceList.append(QJsonObject{{"face", index},
                                    {"samplePoints", qint64(points.total)},
                                    {"pointShareAtLeast1Hour", reachingShare(points, 1)},
                                    {"pointShareAtLeast2Hours", reachingShare(points, 2)},
                                    {"pointShareAtLeast3Hours", reachingShare(points, 3)}});
    return {{"tiles", qint64(tileCount)},
            {"counts", QJsonObject{{"samplePoints", qint64(pointCount)}}},
            {"faces", faceList}};
}

} // namespace

QString tileName(std::size_t tile)
{
    // Numbers start at 0 and match the tile's position in the manifest's tiles array, e.g. tile-0.
    return QStringLiteral("tile-%1").arg(tile);
}

bool writeTileSet(const QString& modelPath, const SceneStore& store, const std::vector<Tile>& tiles,
                  double sizeMetres, const QString& folder, QString& error)
{
    // The setting lines are read once and reused for every tile; an unreadable model fails before
    // the folder is made.
    QStringList settingLines;
    if (!readSettingLines(modelPath, settingLines, error)) return false;
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    QJsonArray entries;
    // Each tile model is written before its manifest entry, and the manifest only after all tiles,
    // so a failure midway writes no new manifest.
    for (std::size_t n = 0; n < tiles.size(); ++n) {
        const QString path = QDir(folder).filePath(tileName(n) + QStringLiteral(".txt"));
        if (!writeTileModel(path, settingLines, store, tiles[n], error)) return false;
        entries.append(tileEntry(n, tiles[n], store));
    }
    // The model is recorded as an absolute path so the manifest does not depend on the working
    // directory; triangles is the size of the whole store.
    const QJsonObject manifest{{"model", QFileInfo(modelPath).absoluteFilePath()},
                               {"tileSizeMetres", sizeMetres},
                               {"triangles", qint64(store.size())},
                               {"tiles", entries}};
    return writeJson(QDir(folder).filePath(QLatin1String(manifestName)), manifest, error);
}

int readForTiling(const QString& modelPath, TilingInput& input)
{
    ConsoleProgress progress;
    const int status = readModelStage(modelPath, input.parameters, input.store, progress);
    // The sun table is built only after the model has been read; the first status other than
    // Status::ok is returned as it is.
    return status == Status::ok ? prepareSunTable(input.parameters, input.sunDirections, progress)
                                : status;
}

int splitModel(const QString& modelPath, double sizeMetres, const QString& folder)
{
    TilingInput input;
    const int status = readForTiling(modelPath, input);
    if (status != Status::ok) return status;
    // Converts the tile size from metres to model units; for example, 50 metres at 1000 units per
    // metre gives squares 50000 units wide.
    std::vector<Tile> tiles = assignTiles(input.store, sizeMetres * input.parameters.unitsPerMetre);
    if (tiles.empty()) {
        std::fprintf(stderr, "%s: no analysed face to cut into tiles\n", qPrintable(modelPath));
        return Status::noAnalysedTriangle;
    }
    // With no sun above the horizon the tangent is empty, and every tile is left without
    // surroundings.
    addSurroundings(tiles, input.store, lowestSunTangent(input.sunDirections));
    QString error;
    if (!writeTileSet(modelPath, input.store, tiles, sizeMetres, folder, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return Status::outputNotWritten;
    }
    // Printed only after every file has been written: one line per tile, giving the command that
    // produces its points file beside it.
    for (std::size_t n = 0; n < tiles.size(); ++n) {
        const QString stem = QDir(folder).filePath(tileName(n));
        std::printf("%s: %zu analysed, %zu surrounding triangles; run: daruzizi_batch --engine "
                    "raycast %s.txt --points %s.csv\n",
                    qPrintable(tileName(n)), tiles[n].analysed.size(), tiles[n].surroundings.size(),
                    qPrintable(stem), qPrintable(stem));
    }
    return Status::ok;
}

bool mergeTiles(const QString& folder, const QString& pointsPath, const QString& summaryPath,
                QString& error)
{
    const QString manifestPath = QDir(folder).filePath(QLatin1String(manifestName));
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = manifestPath + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // A manifest that is not valid JSON, not an object, or lacking tiles gives an empty array, and
    // so the same error as a manifest that lists no tiles.
    const QJsonArray tiles =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("tiles")).toArray();
    if (tiles.isEmpty()) {
        error = manifestPath + QStringLiteral(": no tiles listed");
        return false;
    }
    std::vector<MergedRow> rows;
    std::map<int, SunshineTally> faces;
    // Every tile's points are read before anything is written, so a missing tile leaves both
    // outputs untouched.
    for (const QJsonValue& tile : tiles)
        if (!readTilePoints(folder, tile.toObject(), rows, faces, error)) return false;
    // An empty path skips that output; the rows are sorted in place only when the points file is
    // written, and the summary needs only their count.
    if (!pointsPath.isEmpty() && !writeMergedPoints(pointsPath, rows, error)) return false;
    return summaryPath.isEmpty() ||
           writeJson(summaryPath, mergedSummary(std::size_t(tiles.size()), rows.size(), faces),
                     error);
}
