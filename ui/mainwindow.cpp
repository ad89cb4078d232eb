/*
 * Builds the main window from MainWindowForm and forwards each menu and tool bar action to the
 * result viewer. The slots are bound by name when setupForm runs, and each file the viewer reports
 * as written is announced in the status bar.
 */
#include "ui/mainwindow.h"

#include "ui/mainwindowform.h"
#include "viewer/mypanelopengl.h"

#include <QCoreApplication>
#include <QDir>
#include <QStatusBar>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), form(new MainWindowForm)
{
    setupForm(*form, this);
    // The path is shown with the platform's separators, so a forward-slash path appears with
    // backslashes on Windows.
    connect(form->myPanelOpenGL, &MyPanelOpenGL::fileWritten, this, [this](const QString& path) {
        form->statusBar->showMessage(
            QStringLiteral("已保存：%1").arg(QDir::toNativeSeparators(path)));
    });
}

MainWindow::~MainWindow()
{
    // The form struct is owned here; the widgets and actions it points to are children of the
    // window, and Qt deletes them.
    delete form;
}

MyPanelOpenGL* MainWindow::panelOpenGL() const
{
    return form->myPanelOpenGL;
}

void MainWindow::on_actionIso_triggered()
{
    form->myPanelOpenGL->SetView(ViewReset);
}

void MainWindow::on_actionPicture_triggered()
{
    form->myPanelOpenGL->doSnap();
}

void MainWindow::on_actionSkp_triggered()
{
    // The OBJ export is reached through the action named actionSkp.
    form->myPanelOpenGL->doObj();
}

void MainWindow::on_actionPdf_triggered()
{
    form->myPanelOpenGL->doPdf();
}

void MainWindow::on_actionClose_triggered()
{
    QCoreApplication::quit();
}

void MainWindow::on_actionTop_triggered()
{
    form->myPanelOpenGL->SetView(ViewTop);
}

void MainWindow::on_actionFront_triggered()
{
    form->myPanelOpenGL->SetView(ViewFront);
}

void MainWindow::on_actionRight_triggered()
{
    form->myPanelOpenGL->SetView(ViewRight);
}

void MainWindow::on_actionBack_triggered()
{
    form->myPanelOpenGL->SetView(ViewBack);
}

void MainWindow::on_actionLeft_triggered()
{
    form->myPanelOpenGL->SetView(ViewLeft);
}

void MainWindow::on_actionTxt_toggled(bool checked)
{
    form->myPanelOpenGL->toggleShowTxt(checked);
}

void MainWindow::on_actionLine_toggled(bool checked)
{
    form->myPanelOpenGL->toggleShowLine(checked);
}

void MainWindow::on_actionColor_toggled(bool checked)
{
    form->myPanelOpenGL->toggleShowColor(checked);
}

void MainWindow::on_actionBackground_toggled(bool checked)
{
    form->myPanelOpenGL->toggleShowBackground(checked);
}
