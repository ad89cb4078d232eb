#pragma once

class MyPanelOpenGL;
class QAction;
class QGridLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

// The main window's widgets and actions; Qt's parent-child tree owns them all, the form only
// points to them. Each member is named as the object it points to.
struct MainWindowForm {
    QAction* actionIso = nullptr;
    QAction* actionTop = nullptr;
    QAction* actionFront = nullptr;
    QAction* actionRight = nullptr;
    QAction* actionBack = nullptr;
    QAction* actionLeft = nullptr;
    QAction* actionPdf = nullptr;
    QAction* actionSkp = nullptr;
    QAction* actionPicture = nullptr;
    QAction* actionClose = nullptr;
    QAction* actionTxt = nullptr;
    QAction* actionLine = nullptr;
    QAction* actionColor = nullptr;
    QAction* actionBackground = nullptr;
    QWidget* centralWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    MyPanelOpenGL* myPanelOpenGL = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menu = nullptr;
    QMenu* menu_3 = nullptr;
    QToolBar* mainToolBar = nullptr;
    QToolBar* toolBar = nullptr;
    QStatusBar* statusBar = nullptr; // says where an export wrote its file
};

// Builds the form on the window, sets its texts and connects the window's on_<action>_ slots.
void setupForm(MainWindowForm& form, QMainWindow* window);
void retranslateForm(MainWindowForm& form);
