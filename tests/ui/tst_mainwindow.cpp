/*
 * Builds the main window and checks its form: object names, size, menus and tool bars, and each
 * action's text, tool tip, checkable state and icons against the resource pictures. It then
 * triggers the actions and checks that they reach the viewer: view presets move the camera,
 * toggles flip the display flags, export actions call the viewer's exporters, and the save dialogs
 * they open write files. A dialog opens inside the triggered action's own modal loop, so each
 * dialog is answered from a timer armed before the trigger, as a user would. Each test makes its
 * own window, so no state passes between tests.
 */
#include "ui/exportactions.h"
#include "ui/mainwindow.h"
#include "viewer/mypanelopengl.h"

#include "tests/viewer/resultscene.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace
{

// Object names of a menu's or tool bar's entries, "|" for a separator.
QStringList entries(const QWidget* holder)
{
    // Separators have no useful object name, so "|" stands in for them and the expected lists can
    // show where each separator sits.
    QStringList names;
    for (const QAction* action : holder->actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

// Renders the icon at 32×32 in Normal mode for the given state and converts it to ARGB32, so it
// shares a format with resourceImage and QImage equality compares pixels.
QImage iconImage(const QAction* action, QIcon::State state)
{
    return action->icon()
        .pixmap(QSize(32, 32), QIcon::Normal, state)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Loads a picture from the compiled-in resources; a wrong name gives a null image, which actions()
// checks before comparing.
QImage resourceImage(const QString& name)
{
    return QImage(QStringLiteral(":/pics/resource/%1.png").arg(name))
        .convertToFormat(QImage::Format_ARGB32);
}

// The expected order for both the view menu and the view tool bar, with the display toggles after
// the separator.
const QStringList viewEntries = {
    QStringLiteral("actionIso"),   QStringLiteral("actionTop"),       QStringLiteral("actionFront"),
    QStringLiteral("actionRight"), QStringLiteral("actionBack"),      QStringLiteral("actionLeft"),
    QStringLiteral("|"),           QStringLiteral("actionTxt"),       QStringLiteral("actionLine"),
    QStringLiteral("actionColor"), QStringLiteral("actionBackground")};

// Answers the save dialog that the next action opens as a user would, typing `path` and
// pressing Return once it is on screen; the dialog's title lands in `title`.
void answerSaveDialog(const QString& path, QString* title)
{
    // The timer is parented to the application so it outlives this function. Polling every 50 ms
    // is needed because code after trigger() only runs once the dialog has closed; the timer ticks
    // inside the dialog's nested event loop.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path, title] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until a visible modal file dialog is active, the tick does nothing and polling goes on.
        if (dialog == nullptr || !dialog->isVisible()) return;
        *title = dialog->windowTitle();
        // The name field gets the full path, so whatever folder the dialog opened in doesn't
        // matter.
        auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        nameField->setText(path);
        // Return accepts the dialog as a key press would, which ends its modal loop and lets
        // trigger() return.
        QTest::keyClick(nameField, Qt::Key_Return);
        // Deleting the timer stops further ticks, so only the first dialog is answered.
        poll->deleteLater();
    });
    poll->start(50);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formLayout();
    void actions_data();
    void actions();
    void viewActionsReachTheViewer_data();
    void viewActionsReachTheViewer();
    void togglesReachTheViewer();
    void exportActionsReachTheViewer();
    void exportsWriteThroughTheirDialogs_data();
    void exportsWriteThroughTheirDialogs();
    void closeQuits();
};

void TestMainWindow::formLayout()
{
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    // The window's starting size is part of the form being checked.
    QCOMPARE(window.size(), QSize(560, 414));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.panelOpenGL(),
             window.findChild<MyPanelOpenGL*>(QStringLiteral("myPanelOpenGL")));
    QCOMPARE(window.panelOpenGL()->parentWidget(), window.centralWidget());
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("centralWidget"));

    const QMenuBar* menuBar = window.menuBar();
    QCOMPARE(menuBar->objectName(), QStringLiteral("menuBar"));
    QStringList menus;
    // Collects the object names of the menus in the order the menu bar shows them.
    for (const QAction* action : menuBar->actions())
        menus << action->menu()->objectName();
    QCOMPARE(menus, (QStringList{QStringLiteral("menu"), QStringLiteral("menu_3")}));
    QCOMPARE(entries(window.findChild<QMenu*>(QStringLiteral("menu"))),
             (QStringList{QStringLiteral("actionPicture"), QStringLiteral("actionSkp"),
                          QStringLiteral("actionPdf"), QStringLiteral("|"),
                          QStringLiteral("actionClose")}));
    QCOMPARE(entries(window.findChild<QMenu*>(QStringLiteral("menu_3"))), viewEntries);

    QStringList toolBars;
    // Only tool bars in the top area are counted, so a bar docked anywhere else would not appear
    // in the list.
    for (const QToolBar* bar : window.findChildren<QToolBar*>())
        if (window.toolBarArea(const_cast<QToolBar*>(bar)) == Qt::TopToolBarArea)
            toolBars << bar->objectName();
    QCOMPARE(toolBars, (QStringList{QStringLiteral("mainToolBar"), QStringLiteral("toolBar")}));
    // Each tool bar offers what its menu offers, in the same order; only closing stays in the
    // menu.
    const QMenu* fileMenu = window.findChild<QMenu*>(QStringLiteral("menu"));
    const QMenu* viewMenu = window.findChild<QMenu*>(QStringLiteral("menu_3"));
    const QToolBar* viewBar = window.findChild<QToolBar*>(QStringLiteral("mainToolBar"));
    const QToolBar* outputBar = window.findChild<QToolBar*>(QStringLiteral("toolBar"));
    QCOMPARE(entries(viewBar), entries(viewMenu));
    // The output bar must equal the file menu's first three entries; the separator and the close
    // action stay in the menu alone.
    QCOMPARE(entries(outputBar), entries(fileMenu).mid(0, 3));
    // The tool bars' context menu names them.
    QCOMPARE(window.findChild<QToolBar*>(QStringLiteral("mainToolBar"))->windowTitle(),
             QStringLiteral("视图工具栏"));
    QCOMPARE(window.findChild<QToolBar*>(QStringLiteral("toolBar"))->windowTitle(),
             QStringLiteral("输出工具栏"));
    QCOMPARE(window.statusBar()->objectName(), QStringLiteral("statusBar"));
}

// One row per action. When onImage is empty, the On state must render the same picture as Off.
void TestMainWindow::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("offImage");
    QTest::addColumn<QString>("onImage"); // empty: one image for both states
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip"); // empty: none of its own, Qt shows the text
    QTest::newRow("iso") << "actionIso"
                         << "iso"
                         << "" << false << "轴测图"
                         << "轴测图";
    QTest::newRow("top") << "actionTop"
                         << "top"
                         << "" << false << "顶视图"
                         << "顶视图";
    QTest::newRow("front") << "actionFront"
                           << "front"
                           << "" << false << "正视图"
                           << "正视图";
    QTest::newRow("right") << "actionRight"
                           << "right"
                           << "" << false << "右视图"
                           << "右视图";
    QTest::newRow("back") << "actionBack"
                          << "back"
                          << "" << false << "后视图"
                          << "后视图";
    QTest::newRow("left") << "actionLeft"
                          << "left"
                          << "" << false << "左视图"
                          << "左视图";
    QTest::newRow("pdf") << "actionPdf"
                         << "pdf"
                         << "" << false << "输出PDF报表"
                         << "输出PDF报表";
    QTest::newRow("skp") << "actionSkp"
                         << "sketchup"
                         << "" << false << "输出OBJ模型"
                         << "输出OBJ模型";
    QTest::newRow("picture") << "actionPicture"
                             << "snap"
                             << "" << false << "输出PNG截图"
                             << "输出PNG截图";
    // Close has no tool tip of its own, so actions() expects Qt's default, the action's text.
    QTest::newRow("close") << "actionClose"
                           << "close"
                           << "" << false << "关闭"
                           << "";
    // For checkable actions the On picture is the checked state, and the row requires it to differ
    // from Off.
    QTest::newRow("txt") << "actionTxt"
                         << "txt"
                         << "txt_no" << true << "切换显示文字"
                         << "切换显示文字";
    QTest::newRow("line") << "actionLine"
                          << "line_no"
                          << "line" << true << "切换显示线条"
                          << "切换显示线条";
    QTest::newRow("color") << "actionColor"
                           << "color_morden"
                           << "color_classic" << true << "切换日照颜色"
                           << "切换背景颜色";
    QTest::newRow("background") << "actionBackground"
                                << "background"
                                << "" << true << "切换显示颜色"
                                << "切换显示颜色";
}

// A fresh window for each row: the action must belong to the window and start unchecked.
void TestMainWindow::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, offImage);
    QFETCH(QString, onImage);
    QFETCH(bool, checkable);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    MainWindow window;
    const auto* action = window.findChild<QAction*>(name);
    QVERIFY(action != nullptr);
    QCOMPARE(action->parent(), &window);
    QCOMPARE(action->isCheckable(), checkable);
    QVERIFY(!action->isChecked());
    QCOMPARE(action->text(), text);
    QCOMPARE(action->toolTip(), toolTip.isEmpty() ? text : toolTip);
    const QImage off = resourceImage(offImage);
    QVERIFY2(!off.isNull(), qPrintable(offImage));
    // The rendered icon must match the resource picture pixel for pixel.
    QCOMPARE(iconImage(action, QIcon::Off), off);
    const QImage on = onImage.isEmpty() ? off : resourceImage(onImage);
    QCOMPARE(iconImage(action, QIcon::On), on);
    // A different On picture is required, so an icon with only one state fails the row.
    if (!onImage.isEmpty()) QVERIFY(on != off);
}

// Each view action paired with the ViewSideOption it should set, stored as int for the data
// column.
void TestMainWindow::viewActionsReachTheViewer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::newRow("iso") << "actionIso" << int(ViewReset);
    QTest::newRow("top") << "actionTop" << int(ViewTop);
    QTest::newRow("front") << "actionFront" << int(ViewFront);
    QTest::newRow("right") << "actionRight" << int(ViewRight);
    QTest::newRow("back") << "actionBack" << int(ViewBack);
    QTest::newRow("left") << "actionLeft" << int(ViewLeft);
}

void TestMainWindow::viewActionsReachTheViewer()
{
    QFETCH(QString, name);
    QFETCH(int, side);
    MainWindow window;
    MyPanelOpenGL* viewer = window.panelOpenGL();
    // The viewer starts on a side other than the target (bottom when the target is top, top
    // otherwise), so a trigger that did nothing would not pass.
    viewer->SetView(static_cast<ViewSideOption>(side == ViewTop ? ViewBottom : ViewTop));
    auto* action = window.findChild<QAction*>(name);
    // Triggering twice checks that a repeated trigger keeps the same side instead of toggling away
    // from it.
    for (int repeat = 0; repeat < 2; ++repeat) {
        action->trigger();
        QCOMPARE(viewer->viewSide(), side);
    }
    // The camera must match the preset built around the model centre, not merely report the side.
    ViewCamera expected;
    applyPreset(expected, static_cast<ViewSideOption>(side), viewer->parameters().modelCentre);
    QCOMPARE(viewer->viewCamera().matrix, expected.matrix);
}

void TestMainWindow::togglesReachTheViewer()
{
    MainWindow window;
    // A reference, so flagOf reads the viewer's live values after each trigger.
    const DaruziziParameters& flags = window.panelOpenGL()->parameters();
    const auto flagOf = [&flags](const QString& name) {
        if (name == QLatin1String("actionTxt")) return int(flags.textFlag);
        if (name == QLatin1String("actionLine")) return int(flags.outlineFlag);
        if (name == QLatin1String("actionColor")) return int(flags.colourSchemeFlag);
        // Any other name falls through to the background flag; among the four names looped over,
        // only actionBackground gets here.
        return int(flags.backgroundFlag);
    };
    for (const QString& name :
         {QStringLiteral("actionTxt"), QStringLiteral("actionLine"), QStringLiteral("actionColor"),
          QStringLiteral("actionBackground")}) {
        auto* action = window.findChild<QAction*>(name);
        // Every flag starts at 1 while its action starts unchecked, so checking an action sets its
        // flag to 0 and unchecking sets it back to 1.
        QCOMPARE(flagOf(name), 1);
        action->trigger(); // checks it: the flag goes to 0
        QVERIFY(action->isChecked());
        QCOMPARE(flagOf(name), 0);
        action->trigger();
        QCOMPARE(flagOf(name), 1);
    }
}

void TestMainWindow::exportActionsReachTheViewer()
{
    MainWindow window;
    QStringList calls;
    // The exporters are replaced by recorders that return nullopt, so triggering writes nothing
    // and only the order of the calls is checked.
    window.panelOpenGL()->setObjExporter([&calls](QWidget*) {
        calls << QStringLiteral("obj");
        return std::nullopt;
    });
    window.panelOpenGL()->setPdfExporter([&calls](QWidget*) {
        calls << QStringLiteral("pdf");
        return std::nullopt;
    });
    window.findChild<QAction*>(QStringLiteral("actionSkp"))->trigger();
    window.findChild<QAction*>(QStringLiteral("actionPdf"))->trigger();
    QCOMPARE(calls, (QStringList{QStringLiteral("obj"), QStringLiteral("pdf")}));

    // The picture action opens the viewer's save dialog; cancelling it writes nothing.
    window.show();
    // The window has to be shown and exposed before the picture action is triggered.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString dialogTitle;
    // Fires 200 ms into the dialog's modal loop and rejects the dialog. If no file dialog is modal
    // by then, the title stays empty and the comparison below fails.
    QTimer::singleShot(200, [&dialogTitle] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    window.findChild<QAction*>(QStringLiteral("actionPicture"))->trigger();
    QCOMPARE(dialogTitle, QStringLiteral("保存文件"));
}

void TestMainWindow::exportsWriteThroughTheirDialogs_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialogTitle");
    // The dialog adds its own extension to a name typed without one.
    QTest::addColumn<QString>("typed"); // a bare name gets the dialog's extension
    QTest::addColumn<QString>("written");
    QTest::newRow("report") << "actionPdf"
                            << "输出pdf报告"
                            << "report"
                            << "report.pdf";
    QTest::newRow("obj") << "actionSkp"
                         << "输出obj格式模型"
                         << "model"
                         << "model.obj";
    QTest::newRow("picture") << "actionPicture"
                             << "保存文件"
                             << "view"
                             << "view.png";
    // A name that already has an extension, such as model.v2, is written exactly as typed.
    QTest::newRow("named with an extension") << "actionSkp"
                                             << "输出obj格式模型"
                                             << "model.v2"
                                             << "model.v2";
}

void TestMainWindow::exportsWriteThroughTheirDialogs()
{
    QFETCH(QString, action);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const SceneStore store = resultscene::store(2);
    MainWindow window;
    MyPanelOpenGL* viewer = window.panelOpenGL();
    // One scene feeds the render inputs, the result lists and the export actions, so every export
    // writes the same two-result scene.
    viewer->setRenderInputs(store, {}, resultscene::parameters(2));
    viewer->buildResultLists(store, resultscene::parameters(2));
    installExportActions(viewer, store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTemporaryDir folder;
    QString title;
    // Armed before the trigger, since trigger() only returns after the dialog has been answered.
    answerSaveDialog(folder.filePath(typed), &title);
    window.findChild<QAction*>(action)->trigger();
    QCOMPARE(title, dialogTitle);
    const QString path = folder.filePath(written);
    // A size above zero checks both that the file exists and that something was written to it.
    QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    // For a bare name only the extended file may exist. When the typed name already is the written
    // one, this check holds trivially.
    QVERIFY(!QFile::exists(folder.filePath(typed)) || typed == written);
    // The status bar reports the saved path with the platform's native separators.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("已保存：%1").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the busy cursor is gone again

    // Only the report gets a content check: pdfinfo, which must be on the PATH, has to report six
    // pages.
    if (action == QLatin1String("actionPdf")) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+6\n"))));
    }
}

void TestMainWindow::closeQuits()
{
    MainWindow window;
    // Posted to the window so the close runs only once exec()'s event loop is running; quitting
    // must make exec() return 0.
    QTimer::singleShot(0, &window, [&window] {
        window.findChild<QAction*>(QStringLiteral("actionClose"))->trigger();
    });
    // If closing never quits, this makes exec() return 1 after 5 s, so the test fails instead of
    // hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // only if quit never came
    QCOMPARE(QApplication::exec(), 0);
}

int main(int argc, char** argv)
{
    // Must be set before the QApplication exists; the viewer's offscreen pictures need contexts
    // that share with the global one.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
