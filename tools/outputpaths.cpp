/*
 * Finds outputs of a batch run that would land on the model file or on each other. outputFiles
 * lists every path the options will write, including the material library beside an OBJ and one
 * PNG per report view. clashingOutputs compares these through realPath, first with the model and
 * then with the earlier outputs. It returns a message for the first clash, or an empty QString
 * when there is none.
 */
#include "tools/outputpaths.h"

#include "export/objexport.h"
#include "export/reportcontent.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace
{

// An existing file resolves to its canonical path, with links and ".." removed. A file not yet
// written gets its existing folder's canonical path plus its name, or plain absolute path when the
// folder is missing too.
QString realPath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Every file the run writes, each as the option gives it.
std::vector<QString> outputFiles(const BatchRunOptions& options)
{
    std::vector<QString> files;
    if (!options.pointsPath.isEmpty()) files.push_back(options.pointsPath);
    if (!options.objPath.isEmpty()) {
        files.push_back(options.objPath);
        // The material library is written beside the OBJ, so it can clash as well.
        files.push_back(QDir(QFileInfo(options.objPath).path()).filePath(materialLibraryName));
    }
    if (!options.pngViewsFolder.isEmpty())
        for (std::size_t view = 0; view < reportViews().size(); ++view)
            files.push_back(
                QDir(options.pngViewsFolder).filePath(QStringLiteral("%1.png").arg(view)));
    if (!options.pdfPath.isEmpty()) files.push_back(options.pdfPath);
    return files;
}

} // namespace

QString clashingOutputs(const BatchRunOptions& options)
{
    const std::vector<QString> files = outputFiles(options);
    const QString model = realPath(options.modelPath);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString real = realPath(files[i]);
        if (real == model)
            return QStringLiteral("%1 would overwrite the model file %2")
                .arg(files[i], options.modelPath);
        // Comparing only with earlier files checks each pair once, and the message names the
        // earlier file first.
        for (std::size_t j = 0; j < i; ++j)
            if (realPath(files[j]) == real)
                return QStringLiteral("%1 and %2 are the same file").arg(files[j], files[i]);
    }
    return QString();
}
