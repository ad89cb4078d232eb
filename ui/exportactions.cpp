/*
 * Connects the viewer's OBJ and PDF export hooks to dialog-driven exports that write files and
 * report problems in message boxes. Each export asks for a path and keeps a busy cursor only
 * around the writing, then shows any messages. writeReportWithSnapshots holds the PDF steps
 * without any dialog.
 */
#include "ui/exportactions.h"

#include "export/objexport.h"
#include "export/pdfreport.h"
#include "export/reportcontent.h"
#include "viewer/mypanelopengl.h"
#include "viewer/reportviews.h"
#include "viewer/savefeedback.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace
{

void showPermissionError(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral("可能是权限错误！"), text, QMessageBox::Yes,
                          QMessageBox::Yes);
}

} // namespace

void installExportActions(MyPanelOpenGL* viewer, const SceneStore& store)
{
    // The hooks hold store by reference and the viewer by pointer, so both must outlive the hooks;
    // the widget argument is ignored.
    viewer->setObjExporter(
        [viewer, &store](QWidget*) { return exportObjInteractive(store, viewer->parameters()); });
    viewer->setPdfExporter([viewer](QWidget*) { return exportPdfInteractive(viewer); });
}

std::optional<QString> exportObjInteractive(const SceneStore& store,
                                            const DaruziziParameters& parameters)
{
    const QString chosen = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("输出obj格式模型"), QStringLiteral("."), QStringLiteral("*.obj"));
    if (chosen.isEmpty()) return std::nullopt;
    const QString objPath = withDefaultSuffix(chosen, QStringLiteral("obj"));
    ObjExportResult result;
    {
        // The scope ends the busy cursor before any message box appears.
        BusyCursor busy;
        result = writeObjModel(objPath, store, parameters, shippedMaterialLibrary());
    }
    // Each message gets its own box. Messages can appear even when the OBJ was written, and the
    // path is still returned in that case.
    for (const QString& message : objExportMessages(result, objPath, MessageLanguage::chinese))
        showPermissionError(message);
    if (!result.objWritten) return std::nullopt;
    return objPath;
}

bool writeReportWithSnapshots(MyPanelOpenGL* viewer, const QString& pdfPath,
                              const QString& programDir, QString& error)
{
    const std::optional<QStringList> pictures =
        writeReportViews(reportImageFolder(programDir), viewer->resultGeometry(),
                         viewer->parameters(), MessageLanguage::chinese, error);
    // The PDF is attempted only when every snapshot was written; error holds the first failure.
    return pictures && writePdfReport(pdfPath, viewer->parameters(), *pictures, programDir, error);
}

std::optional<QString> exportPdfInteractive(MyPanelOpenGL* viewer)
{
    const QString chosen = QFileDialog::getSaveFileName(
        viewer, QStringLiteral("输出pdf报告"), QStringLiteral("."), QStringLiteral("*.pdf"));
    if (chosen.isEmpty()) return std::nullopt;
    const QString pdfPath = withDefaultSuffix(chosen, QStringLiteral("pdf"));
    QString error;
    bool written = false;
    {
        BusyCursor busy;
        written = writeReportWithSnapshots(viewer, pdfPath, QCoreApplication::applicationDirPath(),
                                           error);
    }
    if (!written) {
        QMessageBox::critical(viewer, QStringLiteral("输出pdf报告"),
                              QStringLiteral("PDF报告未能生成：%1").arg(error));
        return std::nullopt;
    }
    return pdfPath;
}
