#include "app/startup.h"

#include "model/modelreader.h"
#include "model/status.h"

#include <QFile>
#include <QTextStream>

QString readCommandFile(const QString& directory)
{
    QFile file(directory + QStringLiteral("/cmd.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString(QChar(0x0001));
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::System);
    return stream.readLine();
}

int readModelStage(const QString& modelPath, DaruziziParameters& parameters, SceneStore& store,
                   Progress& progress)
{
    progress.advance(0); // the value goes first at this stage
    progress.stage(QStringLiteral("模型准备"), QStringLiteral("读取模型......"), 0);
    const int status = readModelFile(modelPath, parameters, store);
    switch (status) {
    case Status::ok:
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
