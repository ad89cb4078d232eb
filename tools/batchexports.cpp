/*
 * Writes the batch outputs. writeReportViews builds the result geometry once, renders one picture
 * per reportViews() direction and saves them as 0.png, 1.png and so on. writeObjExport writes the
 * OBJ model with the material library from the program's own folder. Both set the error string on
 * failure. writeReportViews returns the paths written or an empty list, and writeObjExport returns
 * true only when writeObjModel reports no problem bits.
 */
#include "tools/batchexports.h"

#include "export/objexport.h"
#include "export/reportcontent.h"
#include "viewer/pngfile.h"
#include "viewer/resultimage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList writeReportViews(const QString& folder, const SceneStore& store,
                             const DaruziziParameters& parameters, QString& error)
{
    // Recorded before mkpath, so that a folder made here can be removed on failure while an
    // existing one is kept.
    const bool folderExisted = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(folder);
        return {};
    }
    const ResultGeometry geometry = buildResultGeometry(store, parameters);
    const std::vector<ReportView> views = reportViews();
    QStringList pictures;
    for (std::size_t k = 0; k < views.size(); ++k) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1.png").arg(k));
        const QImage picture = renderResultImage(geometry, parameters, views[k].direction);
        // A null picture sets its own message, because writePngWhole is then skipped and does not
        // set one.
        if (picture.isNull()) error = QStringLiteral("cannot draw the view %1").arg(path);
        const bool written = !picture.isNull() && writePngWhole(picture, path, error);
        if (!written) {
            // A report's views belong together: none stays when one is missing.
            for (const QString& earlier : pictures)
                QFile::remove(earlier);
            // rmdir removes only an empty folder; the pictures were deleted just before.
            if (!folderExisted) QDir().rmdir(folder);
            return {};
        }
        pictures << path;
    }
    return pictures;
}

bool writeObjExport(const QString& objPath, const SceneStore& store,
                    const DaruziziParameters& parameters, QString& error)
{
    const QString materialSource =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + materialLibraryName;
    // problems is a bit mask of ObjProblem flags, and zero means success.
    const int problems = writeObjModel(objPath, store, parameters, materialSource);
    // Only the first problem in this order is reported: the OBJ itself, then removing the old
    // material file, then copying the new one.
    if (problems & ObjProblem::objNotWritten)
        error = QStringLiteral("cannot write %1").arg(objPath);
    else if (problems & ObjProblem::materialNotRemoved)
        error = QStringLiteral("the old %1 beside %2 cannot be replaced")
                    .arg(materialLibraryName, objPath);
    else if (problems & ObjProblem::materialNotCopied)
        error = QStringLiteral("cannot copy %1 beside %2").arg(materialLibraryName, objPath);
    return problems == 0;
}
