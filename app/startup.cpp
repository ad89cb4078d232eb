/*
 * Finds the model named in the command file, reads it into the store with a message for each
 * failure status, and removes the model after a complete analysis. readModelStage maps every
 * status other than ok to a message box through `progress` and returns the status unchanged,
 * leaving the stopping to its caller. unusableLineText builds the text for a line that could not
 * be read.
 */
#include "app/startup.h"

#include "model/modelreader.h"
#include "model/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sys/stat.h>

namespace
{

QString settingName(const QString& key)
{
    // Maps the keys whose values are read as decimals to the names shown to the user; any key not
    // matched is named as longitude.
    if (key == QStringLiteral("least_span")) return QStringLiteral("采样间距");
    if (key == QStringLiteral("min_angle")) return QStringLiteral("扫掠角");
    if (key == QStringLiteral("latitude")) return QStringLiteral("纬度");
    return QStringLiteral("经度"); // the only other decimal setting, "longtitude"
}

QString unusableLineText(const UnusableLine& unusable)
{
    // An empty key marks a line that is too long; shifting longestModelLine right by 20 gives the
    // MB figure in the message.
    if (unusable.key.isEmpty())
        return QStringLiteral("模型文件第%1行超过%2MB，不是可用的模型文件。")
            .arg(unusable.number)
            .arg(longestModelLine >> 20);
    return QStringLiteral("模型文件第%1行的%2（%3）不是可用的数值，请修正后重新计算。")
        .arg(unusable.number)
        .arg(settingName(unusable.key), unusable.key);
}

} // namespace

std::optional<QString> readCommandFile(const QString& directory)
{
    QFile file(directory + QStringLiteral("/cmd.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream stream(&file);
    // Decoded with the system's encoding, and only the first line is read; an empty file gives an
    // empty name, not none.
    stream.setEncoding(QStringConverter::System);
    return stream.readLine();
}

QString modelPathIn(const QString& directory, const QString& commandName)
{
    // QDir::filePath returns an absolute name unchanged and joins a relative one to the folder.
    return QDir(directory).filePath(commandName);
}

bool removeAnalysedModel(const QString& modelPath, const QString& directory)
{
    // lstat: a link is not the file that was read, and a FIFO or device never was one.
    struct stat info;
    if (lstat(QFile::encodeName(modelPath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Both sides are canonical, so links and ".." cannot make an outside model look inside. E.g.
    // with folder /a/b, /a/b/x and /a/b/c/x pass but /a/bc/x fails, since the '/' is required.
    const QString folder = QFileInfo(directory).canonicalFilePath();
    const QString modelFolder = QFileInfo(modelPath).canonicalPath();
    if (modelFolder != folder && !modelFolder.startsWith(folder + QLatin1Char('/'))) return false;
    return QFile::remove(modelPath);
}

int readModelStage(const QString& modelPath, DaruziziParameters& parameters, SceneStore& store,
                   Progress& progress)
{
    progress.advance(0); // the value goes first at this stage
    progress.stage(QStringLiteral("模型准备"), QStringLiteral("读取模型......"), 0);
    UnusableLine unusable;
    const int status = readModelFile(modelPath, parameters, store, &unusable);
    // The message is shown here only; the caller ends the run on any status but ok.
    switch (status) {
    case Status::ok:
        break;
    case Status::unusableLine:
        progress.message(QStringLiteral("模型文件错误！"), unusableLineText(unusable));
        break;
    case Status::siteOutOfRange:
        progress.message(QStringLiteral("内部文件格式错误"),
                         QStringLiteral("内部文件格式错误，错误号 = 7485003"));
        break;
    case Status::tooManyTriangles:
        progress.message(QStringLiteral("模型过大"),
                         QStringLiteral("模型的三角形超过16777215个，或含有无法计算的坐标，"
                                        "请简化或修正模型。"));
        break;
    case Status::unknownEngine:
        progress.message(QStringLiteral("模型文件错误！"),
                         QStringLiteral("模型文件的计算引擎设置（engine）无法识别，"
                                        "只能是 itembuffer 或 raycast。"));
        break;
    default:
        progress.message(
            QStringLiteral("权限错误"),
            QStringLiteral("请桌面上点击sketchup图标->右键->“以管理员身份运行”即可。"
                           "或者添加sketchup/plugins/daruzizi目录的写权限\n错误号：file400。"));
        break;
    }
    return status;
}
