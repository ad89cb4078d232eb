#include "ui/exportactions.h"

#include "export/objexport.h"
#include "export/pdfreport.h"
#include "export/reportcontent.h"
#include "viewer/mypanelopengl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// The report asks for 1000 pixels; the viewer renders at its item-buffer size.
constexpr int snapshotEdge = 1000;

void showPermissionError(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral("可能是权限错误！"), text, QMessageBox::Yes,
                          QMessageBox::Yes);
}

} // namespace

void exportObjInteractive(const SceneStore& store, const DaruziziParameters& parameters)
{
    const QString objPath = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("输出obj格式模型"), QStringLiteral("."), QStringLiteral("*.obj"));
    if (objPath.isEmpty())
        return;
    const QString materialSource =
        QCoreApplication::applicationDirPath() + QDir::separator() + materialLibraryName;
    const int problems = writeObjModel(objPath, store, parameters, materialSource);
    if (problems & ObjProblem::materialNotRemoved)
        showPermissionError(QStringLiteral("目标目录中的daruzizi.mtl材质文件无法删除！"));
    if (problems & ObjProblem::materialNotCopied)
        showPermissionError(QStringLiteral("无法拷贝模型材质文件"));
    if (problems & ObjProblem::objNotWritten)
        showPermissionError(QStringLiteral("无法写入OBJ文件：%1").arg(objPath));
}

int writeReportWithSnapshots(MyPanelOpenGL* viewer, const QString& pdfPath,
                             const QString& programDir, QString* error)
{
    if (!QDir().mkpath(reportImageFolder(programDir))) {
        *error = QStringLiteral("无法创建图片目录：%1").arg(reportImageFolder(programDir));
        return 1;
    }
    const std::vector<ReportView> views = reportViews();
    const QStringList pictures = reportImagePaths(programDir);
    for (size_t view = 0; view < views.size(); ++view) {
        const QString& picture = pictures[static_cast<qsizetype>(view)];
        if (!viewer->doSnap(picture, views[view].direction, snapshotEdge)) {
            *error = QStringLiteral("无法生成视图图片：%1").arg(picture);
            return 1;
        }
    }
    return writePdfReport(pdfPath, viewer->parameters(), pictures, programDir, error);
}

void exportPdfInteractive(MyPanelOpenGL* viewer)
{
    const QString pdfPath = QFileDialog::getSaveFileName(
        viewer, QStringLiteral("输出pdf报告"), QStringLiteral("."), QStringLiteral("*.pdf"));
    if (pdfPath.isEmpty())
        return;
    QString error;
    if (writeReportWithSnapshots(viewer, pdfPath, QCoreApplication::applicationDirPath(),
                                 &error) != 0)
        QMessageBox::critical(viewer, QStringLiteral("输出pdf报告"),
                              QStringLiteral("PDF报告未能生成：%1").arg(error));
}
