/*
 * Builds the main window's widgets, actions, menus and tool bars in code and sets their display
 * texts. setupForm creates every action with its images and places the result viewer in a grid
 * layout as the central widget. It then fills the file menu, the view menu and the two tool bars,
 * sets the texts through retranslateForm and connects the window's slots by object name. The same
 * action objects appear in several places, so their checked state is shared.
 */
#include "ui/mainwindowform.h"

#include "viewer/mypanelopengl.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace
{

QString resourceImage(const char* name)
{
    // Images come from the compiled-in resource tree; "iso" gives ":/pics/resource/iso.png".
    return QStringLiteral(":/pics/resource/") + QLatin1String(name) + QStringLiteral(".png");
}

// An action of the window with its images: the first for the unchecked state, the second,
// when given, for the checked one.
QAction* createAction(QMainWindow* window, const char* objectName, const char* offImage,
                      const char* onImage = nullptr)
{
    // The window is the parent, so it owns the action.
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(objectName));
    QIcon icon;
    // The Off and On states let a checkable action swap its image when checked; without onImage
    // only the Off image is added.
    icon.addFile(resourceImage(offImage), QSize(), QIcon::Normal, QIcon::Off);
    if (onImage != nullptr) icon.addFile(resourceImage(onImage), QSize(), QIcon::Normal, QIcon::On);
    action->setIcon(icon);
    return action;
}

QString translated(const char* text)
{
    // A translation file must use the context "MainWindow" for these strings to be replaced.
    return QCoreApplication::translate("MainWindow", text);
}

void setTexts(QAction* action, const char* text, bool withToolTip = true)
{
    action->setText(translated(text));
    // When no tool tip is set here, Qt derives one from the text.
    if (withToolTip) action->setToolTip(translated(text));
}

} // namespace

void setupForm(MainWindowForm& form, QMainWindow* window)
{
    // A name set before this call is kept.
    if (window->objectName().isEmpty()) window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(560, 414);
    window->setWindowTitle(QStringLiteral("Helioran 2016 Beta7 64X"));
    window->setWindowIcon(QIcon(QStringLiteral(":/pics/resource/daruzizi.png")));

    form.actionIso = createAction(window, "actionIso", "iso");
    form.actionIso->setCheckable(false);
    form.actionTop = createAction(window, "actionTop", "top");
    form.actionFront = createAction(window, "actionFront", "front");
    form.actionRight = createAction(window, "actionRight", "right");
    form.actionBack = createAction(window, "actionBack", "back");
    form.actionLeft = createAction(window, "actionLeft", "left");
    form.actionPdf = createAction(window, "actionPdf", "pdf");
    form.actionSkp = createAction(window, "actionSkp", "sketchup");
    form.actionPicture = createAction(window, "actionPicture", "snap");
    form.actionClose = createAction(window, "actionClose", "close");
    form.actionTxt = createAction(window, "actionTxt", "txt", "txt_no");
    form.actionTxt->setCheckable(true);
    // actionTxt starts unchecked, so its first toggle sends checked as true.
    form.actionTxt->setChecked(false);
    form.actionLine = createAction(window, "actionLine", "line_no", "line");
    form.actionLine->setCheckable(true);
    form.actionColor = createAction(window, "actionColor", "color_morden", "color_classic");
    form.actionColor->setCheckable(true);
    form.actionBackground = createAction(window, "actionBackground", "background");
    form.actionBackground->setCheckable(true);

    form.centralWidget = new QWidget(window);
    form.centralWidget->setObjectName(QStringLiteral("centralWidget"));
    form.gridLayout = new QGridLayout(form.centralWidget);
    form.gridLayout->setSpacing(6);
    form.gridLayout->setContentsMargins(11, 11, 11, 11);
    form.gridLayout->setObjectName(QStringLiteral("gridLayout"));
    form.myPanelOpenGL = new MyPanelOpenGL(form.centralWidget);
    form.myPanelOpenGL->setObjectName(QStringLiteral("myPanelOpenGL"));
    // Preferred in both directions with no stretch; height-for-width copies whatever the viewer's
    // own policy says.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(form.myPanelOpenGL->sizePolicy().hasHeightForWidth());
    form.myPanelOpenGL->setSizePolicy(policy);
    form.gridLayout->addWidget(form.myPanelOpenGL, 0, 0, 1, 1);
    window->setCentralWidget(form.centralWidget);

    form.menuBar = new QMenuBar(window);
    form.menuBar->setObjectName(QStringLiteral("menuBar"));
    form.menuBar->setGeometry(QRect(0, 0, 560, 23));
    form.menu = new QMenu(form.menuBar);
    form.menu->setObjectName(QStringLiteral("menu"));
    form.menu_3 = new QMenu(form.menuBar);
    form.menu_3->setObjectName(QStringLiteral("menu_3"));
    window->setMenuBar(form.menuBar);

    form.mainToolBar = new QToolBar(window);
    form.mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    window->addToolBar(Qt::TopToolBarArea, form.mainToolBar);
    form.toolBar = new QToolBar(window);
    form.toolBar->setObjectName(QStringLiteral("toolBar"));
    window->addToolBar(Qt::TopToolBarArea, form.toolBar);
    form.statusBar = new QStatusBar(window);
    form.statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(form.statusBar);

    // The file menu comes first on the bar, then the view menu.
    form.menuBar->addAction(form.menu->menuAction());
    form.menuBar->addAction(form.menu_3->menuAction());
    form.menu->addAction(form.actionPicture);
    form.menu->addAction(form.actionSkp);
    form.menu->addAction(form.actionPdf);
    form.menu->addSeparator();
    form.menu->addAction(form.actionClose);
    // The view menu and the main tool bar hold the same entries.
    for (QWidget* holder : std::initializer_list<QWidget*>{form.menu_3, form.mainToolBar}) {
        holder->addActions({form.actionIso, form.actionTop, form.actionFront, form.actionRight,
                            form.actionBack, form.actionLeft});
        // Each holder gets its own separator action, parented to that holder so it is deleted with
        // it.
        auto* separator = new QAction(holder);
        separator->setSeparator(true);
        holder->addAction(separator);
        holder->addActions(
            {form.actionTxt, form.actionLine, form.actionColor, form.actionBackground});
    }
    // The second tool bar repeats the file menu's three export actions.
    form.toolBar->addAction(form.actionPicture);
    form.toolBar->addAction(form.actionSkp);
    form.toolBar->addAction(form.actionPdf);

    // Texts are set once all objects exist, and slots are connected last, when every named action
    // is in place.
    retranslateForm(form);
    // Connects each child whose object name and signal match a slot of the window.
    QMetaObject::connectSlotsByName(window);
}

void retranslateForm(MainWindowForm& form)
{
    setTexts(form.actionIso, "轴测图");
    setTexts(form.actionTop, "顶视图");
    setTexts(form.actionFront, "正视图");
    setTexts(form.actionRight, "右视图");
    setTexts(form.actionBack, "后视图");
    setTexts(form.actionLeft, "左视图");
    setTexts(form.actionPdf, "输出PDF报表");
    setTexts(form.actionSkp, "输出OBJ模型");
    setTexts(form.actionPicture, "输出PNG截图");
    // actionClose gets no tool tip of its own.
    setTexts(form.actionClose, "关闭", false);
    setTexts(form.actionTxt, "切换显示文字");
    setTexts(form.actionLine, "切换显示线条");
    // actionColor's tool tip is set apart from its text, so it does not go through setTexts.
    form.actionColor->setText(translated("切换日照颜色"));
    form.actionColor->setIconText(translated("切换日照颜色"));
    form.actionColor->setToolTip(translated("切换背景颜色"));
    setTexts(form.actionBackground, "切换显示颜色");
    form.menu->setTitle(translated("文件"));
    form.menu_3->setTitle(translated("视图"));
    // The tool bars' context menu lists them by these titles.
    form.mainToolBar->setWindowTitle(translated("视图工具栏"));
    form.toolBar->setWindowTitle(translated("输出工具栏"));
}
