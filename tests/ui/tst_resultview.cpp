#include "imagebaseline.h"
#include "tests/viewer/resultscene.h"

#include "ui/mainwindow.h"
#include "viewer/mypanelopengl.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QtTest>

// Pictures after the result lists are built, as the program shows them: the whole window, or
// the view alone where only the drawing matters.
class TestResultView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void window_data();
    void window();
};

void TestResultView::initTestCase()
{
    // A tool button under the pointer would be drawn highlighted.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
}

void TestResultView::window_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<QStringList>("actions"); // triggered once the window is up
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("reset_greatcold") << 2 << QStringList() << false;
    QTest::newRow("reset_wintersolstice") << 0 << QStringList() << false;
    QTest::newRow("top") << 2 << QStringList{"actionTop"} << false;
    QTest::newRow("front") << 2 << QStringList{"actionFront"} << false;
    QTest::newRow("text_hidden") << 2 << QStringList{"actionTxt"} << false;
    QTest::newRow("lines_hidden") << 2 << QStringList{"actionLine"} << false;
    QTest::newRow("classic_colours") << 2 << QStringList{"actionColor"} << false;
    QTest::newRow("grey_background") << 2 << QStringList{"actionBackground"} << false;
    // The text panels and the legend in both schemes on both backgrounds.
    QTest::newRow("panels_modern_green_greatcold") << 2 << QStringList() << true;
    QTest::newRow("panels_classic_green_greatcold") << 2 << QStringList{"actionColor"} << true;
    QTest::newRow("panels_modern_grey_wintersolstice")
        << 0 << QStringList{"actionBackground"} << true;
    QTest::newRow("panels_classic_grey_wintersolstice")
        << 0 << QStringList{"actionColor", "actionBackground"} << true;
}

void TestResultView::window()
{
    QFETCH(int, season);
    QFETCH(QStringList, actions);
    QFETCH(bool, viewOnly);
    MainWindow mainWindow;
    mainWindow.panelOpenGL()->setRenderInputs(resultscene::store(season), {},
                                              resultscene::parameters(season));
    mainWindow.panelOpenGL()->buildResultLists(resultscene::store(season),
                                               resultscene::parameters(season));
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    for (const QString& action : actions) {
        auto* trigger = mainWindow.findChild<QAction*>(action);
        QVERIFY(trigger != nullptr);
        trigger->trigger();
    }
    // The toggles' repaint requests and layout changes are events; both grabs then draw anew.
    QCoreApplication::processEvents();
    const QImage picture =
        viewOnly ? mainWindow.panelOpenGL()->grabFramebuffer() : mainWindow.grab().toImage();
    const QString mismatch =
        compareWithBaseline(picture, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestResultView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultview.moc"
