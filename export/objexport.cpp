/*
 * Writes the analysed scene as a Wavefront OBJ file: vertices first, then faces coloured by
 * hour-class materials, then outline lines for the triangles that were not analysed. It then
 * copies the material library beside the file. writeVertices, writeFaces and writeOutlines must
 * walk the store in the same order and with the same skips, because faces and lines refer to
 * vertices only by their running number from 1. objExportMessages turns the flags of the result
 * into messages in English or Chinese.
 */
#include "export/objexport.h"

#include "export/vendor.h"
#include "model/hourclass.h"
#include "model/units.h"
#include "model/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace
{

void placeMaterialLibrary(const QString& source, const QString& target, ObjExportResult& result)
{
    // Existence is checked before the paths are compared, because canonicalFilePath is empty for a
    // missing file and two empty paths would compare equal.
    const QFileInfo sourceInfo(source);
    const QFileInfo targetInfo(target);
    // Exporting into the program's own folder: the shipped library is already there.
    if (sourceInfo.exists() && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath())
        return;
    QFile sourceFile(source);
    if (!sourceInfo.isFile() || !sourceFile.open(QIODevice::ReadOnly)) {
        result.materialNotCopied = true;
        return;
    }
    const QByteArray material = sourceFile.readAll();
    // The source is read before the old target is removed, so an unreadable source leaves the
    // existing library in place. A target that cannot be removed is still written over, and if
    // that fails materialNotCopied is set.
    result.oldMaterialKept = targetInfo.exists() && !QFile::remove(target);
    QString error;
    result.materialNotCopied = !writeWholeFile(target, material, error);
}

// A triangle that is analysed but was never meshed is written as its three corners, with
// unsunnedHourClass.
bool isUnmeshedAnalysed(const SceneTriangle& triangle)
{
    return triangle.analysed && triangle.subTriangles.empty();
}

void writeVertex(QTextStream& out, const Point& point)
{
    // Dividing by inchesPerMetre turns the stored coordinates into metres.
    out << QStringLiteral("v %1 %2 %3\n")
               .arg(static_cast<double>(point.x / inchesPerMetre), 0, 'g', -1)
               .arg(static_cast<double>(point.y / inchesPerMetre), 0, 'g', -1)
               .arg(static_cast<double>(point.z / inchesPerMetre), 0, 'g', -1);
}

void writeVertices(QTextStream& out, const SceneStore& store)
{
    // All analysed triangles come first, in store order, and then all unanalysed ones. This
    // matches the faces first and the lines after them.
    for (const SceneTriangle& triangle : store) {
        if (isUnmeshedAnalysed(triangle)) {
            writeVertex(out, triangle.corner0);
            writeVertex(out, triangle.corner1);
            writeVertex(out, triangle.corner2);
            continue;
        }
        for (const SubTriangle& sub : triangle.subTriangles) {
            // Retired sub-triangles are skipped here and in writeFaces alike, which keeps the
            // vertex numbering aligned.
            if (isRetired(sub)) continue;
            writeVertex(out, triangle.points[sub.a]);
            writeVertex(out, triangle.points[sub.b]);
            writeVertex(out, triangle.points[sub.c]);
        }
    }
    for (const SceneTriangle& triangle : store) {
        if (triangle.analysed) continue;
        writeVertex(out, triangle.corner0);
        writeVertex(out, triangle.corner1);
        writeVertex(out, triangle.corner2);
    }
}

// Writes the faces in vertex order; returns the next free vertex number.
int writeFaces(QTextStream& out, const SceneStore& store, const DaruziziParameters& parameters)
{
    // OBJ vertex numbers start at 1 and each face takes the next three, so the second face is
    // written as f 4 5 6.
    int vertex = 1;
    int material = -1;
    const auto writeFace = [&](int hourClassOfFace) {
        // usemtl is written only when the class changes, so a run of faces in the same class
        // shares one line.
        if (hourClassOfFace != material) {
            out << QStringLiteral("usemtl time_%1\n").arg(hourClassOfFace);
            material = hourClassOfFace;
        }
        out << QStringLiteral("f %1 %2 %3\n").arg(vertex).arg(vertex + 1).arg(vertex + 2);
        vertex += 3;
    };
    for (const SceneTriangle& triangle : store) {
        if (isUnmeshedAnalysed(triangle)) {
            writeFace(unsunnedHourClass);
            continue;
        }
        for (const SubTriangle& sub : triangle.subTriangles)
            if (!isRetired(sub)) writeFace(hourClass(triangle, sub, parameters));
    }
    return vertex;
}

void writeOutlines(QTextStream& out, const SceneStore& store, int vertex)
{
    // Each unanalysed triangle is drawn as three lines closing on its first corner, using the
    // vertices written after those of all faces. Starting from vertex 10, these are 10-11, 11-12
    // and 12-10.
    out << "usemtl time_line\n";
    for (const SceneTriangle& triangle : store) {
        if (triangle.analysed) continue;
        out << QStringLiteral("l %1 %2\n").arg(vertex).arg(vertex + 1);
        out << QStringLiteral("l %1 %2\n").arg(vertex + 1).arg(vertex + 2);
        out << QStringLiteral("l %1 %2\n").arg(vertex + 2).arg(vertex);
        vertex += 3;
    }
}

} // namespace

QString shippedMaterialLibrary()
{
    return QCoreApplication::applicationDirPath() + QDir::separator() + materialLibraryName;
}

ObjExportResult writeObjModel(const QString& objPath, const SceneStore& store,
                              const DaruziziParameters& parameters, const QString& materialSource)
{
    ObjExportResult result;
    if (objPath.isEmpty()) return result;

    QString error;
    result.objWritten = writeWholeFile(
        objPath,
        [&](QIODevice& file) {
            QTextStream out(&file);
            out << "# Helioran core 2.0 OBJ File:\n";
            out << "# " << vendorWebAddress << "\n";
            out << "mtllib " << materialLibraryName << "\n";
            writeVertices(out, store);
            const int firstOutlineVertex = writeFaces(out, store, parameters);
            writeOutlines(out, store, firstOutlineVertex);
            out.flush();
            return out.status() == QTextStream::Ok;
        },
        error);
    // The library only after its OBJ, so that a failed export leaves no library behind.
    if (result.objWritten)
        placeMaterialLibrary(
            materialSource,
            QFileInfo(objPath).absolutePath() + QDir::separator() + materialLibraryName, result);
    return result;
}

QStringList objExportMessages(const ObjExportResult& result, const QString& objPath,
                              MessageLanguage language)
{
    const bool chinese = language == MessageLanguage::chinese;
    QStringList messages;
    // Each flag that is set adds one message, in this order: kept library, failed copy, unwritten
    // OBJ.
    if (result.oldMaterialKept)
        messages << (chinese ? QStringLiteral("目标目录中的daruzizi.mtl材质文件无法删除！")
                             : QStringLiteral("the old %1 beside %2 cannot be replaced")
                                   .arg(materialLibraryName, objPath));
    if (result.materialNotCopied)
        messages
            << (chinese
                    ? QStringLiteral("无法拷贝模型材质文件")
                    : QStringLiteral("cannot copy %1 beside %2").arg(materialLibraryName, objPath));
    if (!result.objWritten)
        messages << (chinese ? QStringLiteral("无法写入OBJ文件：%1")
                             : QStringLiteral("cannot write %1"))
                        .arg(objPath);
    return messages;
}
