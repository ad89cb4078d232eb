/*
 * Declares the main window, which owns its form and gives callers the result viewer.
 */
#pragma once

#include <QMainWindow>

struct MainWindowForm;
class MyPanelOpenGL;

// The program's window: menus and tool bars whose actions forward to the result viewer.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The viewer created by setupForm; it is valid once construction has finished.
    MyPanelOpenGL* panelOpenGL() const;

private Q_SLOTS:
    // These names follow Qt's on_<objectName>_<signal> pattern and must match the action names set
    // in setupForm, or they are never connected.
    void on_actionIso_triggered();
    void on_actionPicture_triggered();
    void on_actionSkp_triggered();
    void on_actionPdf_triggered();
    void on_actionClose_triggered();
    void on_actionTop_triggered();
    void on_actionFront_triggered();
    void on_actionRight_triggered();
    void on_actionBack_triggered();
    void on_actionLeft_triggered();
    void on_actionTxt_toggled(bool checked);
    void on_actionLine_toggled(bool checked);
    void on_actionColor_toggled(bool checked);
    void on_actionBackground_toggled(bool checked);

private:
    MainWindowForm* form;
};
