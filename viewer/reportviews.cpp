/*
 * Renders result pictures offscreen and writes each as a whole PNG. writeReportViews pairs each
 * path from reportPicturePaths with the view of the same index from reportViews, writes them in
 * order, and undoes the batch at the first failure.
 */
#include "viewer/reportviews.h"

#include "export/reportcontent.h"
#include "viewer/pngfile.h"
#include "viewer/resultimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool writeResultPicture(const ResultGeometry& geometry, const DaruziziParameters& parameters,
                        const Point& direction, const QString& path, QString& error)
{
    const QImage picture = renderResultImage(geometry, parameters, direction);
    if (picture.isNull()) {
        error = QStringLiteral("cannot draw the view %1").arg(path);
        return false;
    }
    return writePngWhole(picture, path, error);
}

std::optional<QStringList> writeReportViews(const QString& folder, const ResultGeometry& geometry,
                                            const DaruziziParameters& parameters,
                                            MessageLanguage language, QString& error)
{
    const bool chinese = language == MessageLanguage::chinese;
    // This is checked before mkpath so that a rollback knows whether the folder was made in this
    // call.
    const bool folderExisted = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        error = (chinese ? QStringLiteral("无法创建图片目录：%1")
                         : QStringLiteral("cannot create the folder %1"))
                    .arg(folder);
        return std::nullopt;
    }
    const std::vector<ReportView> views = reportViews();
    const QStringList paths = reportPicturePaths(folder);
    // Indexing views by k requires reportViews to give at least as many entries as there are
    // paths.
    for (qsizetype k = 0; k < paths.size(); ++k) {
        if (writeResultPicture(geometry, parameters, views[std::size_t(k)].direction, paths[k],
                               error))
            continue;
        // The command line passes on why the picture failed; the program says which one.
        if (chinese) error = QStringLiteral("无法生成视图图片：%1").arg(paths[k]);
        // Only pictures already written in this call are removed; the failing one was never
        // written whole.
        for (qsizetype earlier = 0; earlier < k; ++earlier)
            QFile::remove(paths[earlier]);
        // The folder is removed only when this call created it, and rmdir deletes only an empty
        // directory.
        if (!folderExisted) QDir().rmdir(folder);
        return std::nullopt;
    }
    return paths;
}
