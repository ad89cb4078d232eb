/*
 * Grabs the whole MainWindow after its viewer has been given the result scene, optionally after
 * triggering one named QAction, and compares the picture with a stored baseline named after the
 * data row. The viewer gets its render inputs and then its result lists for the same season, both
 * before the window is shown. compareWithBaseline returns an empty string on a match and a message
 * otherwise.
 */
#include "imagebaseline.h"
#include "resultscene.h"

#include "ui/mainwindow.h"
#include "viewer/mypanelopengl.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

// Pictures of the whole window after the result lists are built, as the program shows them.
class TestResultView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void window_data();
    void window();
};

void TestResultView::window_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("action"); // triggered once the window is up; empty for none
    // Row tags double as baseline names, so renaming a row needs a matching new baseline.
    QTest::newRow("reset_greatcold") << 2 << QString();
    QTest::newRow("reset_wintersolstice") << 0 << QString();
    QTest::newRow("top") << 2 << QStringLiteral("actionTop");
    QTest::newRow("front") << 2 << QStringLiteral("actionFront");
    QTest::newRow("text_hidden") << 2 << QStringLiteral("actionTxt");
    QTest::newRow("lines_hidden") << 2 << QStringLiteral("actionLine");
    QTest::newRow("classic_colours") << 2 << QStringLiteral("actionColor");
    QTest::newRow("grey_background") << 2 << QStringLiteral("actionBackground");
}

void TestResultView::window()
{
    QFETCH(int, season);
    QFETCH(QString, action);
    MainWindow mainWindow;
    mainWindow.panelOpenGL()->setRenderInputs(resultscene::store(season), {},
                                              resultscene::parameters(season));
    mainWindow.panelOpenGL()->buildResultLists(resultscene::store(season),
                                               resultscene::parameters(season));
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    if (!action.isEmpty()) {
        // Actions are found by object name, so each row's string must match a QAction child of the
        // window.
        auto* trigger = mainWindow.findChild<QAction*>(action);
        QVERIFY(trigger != nullptr);
        trigger->trigger();
    }
    // Pending events get 100 ms to run before the window is grabbed.
    QTest::qWait(100);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The grab renders the window into a pixmap, which is turned into a QImage for comparison.
    const QString mismatch = compareWithBaseline(mainWindow.grab().toImage(), name);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

int main(int argc, char** argv)
{
    // This attribute must be set before QApplication is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestResultView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resultview.moc"
