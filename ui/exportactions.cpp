#include "ui/exportactions.h"

#include "export/objexport.h"
#include "export/pdfreport.h"
#include "export/reportcontent.h"
#include "viewer/mypanelopengl.h"
#include "viewer/savefeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace
{

// The report asks for 1000 pixels; the viewer renders at its item-buffer size.
constexpr int snapshotEdge = 1000;

void showPermissionError(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral("可能是权限错误！"), text, QMessageBox::Yes,
                          QMessageBox::Yes);
}

} // namespace

void installExportActions(MyPanelOpenGL* viewer, const SceneStore& store)
{
    viewer->setObjExporter(
        [viewer, &store](QWidget*) { return exportObjInteractive(store, viewer->parameters()); });
    viewer->setPdfExporter([viewer](QWidget*) { return exportPdfInteractive(viewer); });
}

QString exportObjInteractive(const SceneStore& store, const DaruziziParameters& parameters)
{
    const QString chosen = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("输出obj格式模型"), QStringLiteral("."), QStringLiteral("*.obj"));
    if (chosen.isEmpty()) return QString();
    const QString objPath = withDefaultSuffix(chosen, QStringLiteral("obj"));
    const QString materialSource =
        QCoreApplication::applicationDirPath() + QDir::separator() + materialLibraryName;
    int problems = 0;
    {
        BusyCursor busy;
        problems = writeObjModel(objPath, store, parameters, materialSource);
    }
    if (problems & ObjProblem::materialNotRemoved)
        showPermissionError(QStringLiteral("目标目录中的daruzizi.mtl材质文件无法删除！"));
    if (problems & ObjProblem::materialNotCopied)
        showPermissionError(QStringLiteral("无法拷贝模型材质文件"));
    if (problems & ObjProblem::objNotWritten) {
        showPermissionError(QStringLiteral("无法写入OBJ文件：%1").arg(objPath));
        return QString();
    }
    return objPath;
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

QString exportPdfInteractive(MyPanelOpenGL* viewer)
{
    const QString chosen = QFileDialog::getSaveFileName(
        viewer, QStringLiteral("输出pdf报告"), QStringLiteral("."), QStringLiteral("*.pdf"));
    if (chosen.isEmpty()) return QString();
    const QString pdfPath = withDefaultSuffix(chosen, QStringLiteral("pdf"));
    QString error;
    int status = 0;
    {
        BusyCursor busy;
        status = writeReportWithSnapshots(viewer, pdfPath, QCoreApplication::applicationDirPath(),
                                          &error);
    }
    if (status != 0) {
        QMessageBox::critical(viewer, QStringLiteral("输出pdf报告"),
                              QStringLiteral("PDF报告未能生成：%1").arg(error));
        return QString();
    }
    return pdfPath;
}
