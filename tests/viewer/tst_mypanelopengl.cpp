/*
 * Drives the panel through its public slots and synthetic input and checks the camera, flags,
 * pixels and files that result. Most tests build a ShownViewer with the season-2 result scene and
 * wait until it is exposed so its GL context exists. They then send presses, moves, wheel steps or
 * toggles and read viewCamera(), parameters() or a framebuffer grab. Pixel checks count exact
 * matches of one scheme colour. Modal dialogs are answered by a timer that polls the active modal
 * widget while doSnap blocks in them.
 */
#include "resultscene.h"

#include "viewer/colourscheme.h"
#include "viewer/mypanelopengl.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace
{

// Sends a vertical angle delta at the widget centre with no pixel delta; 120 is one notch.
// sendEvent delivers it at once, so the camera can be read on the next line.
void sendWheel(QWidget& widget, int delta)
{
    const QPointF centre(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// A drag move: the event's own button is NoButton, since a move changes no button, while `held`
// goes into the buttons held during the move.
void sendMove(QWidget& widget, QPoint position, Qt::MouseButton held)
{
    QMouseEvent event(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Only the low 24 bits are compared, so alpha is ignored; blended pixels of a class colour do not
// count.
int countColour(const QImage& image, const Rgb& rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (qRgb(rgb[0], rgb[1], rgb[2]) & 0xffffff);
    return count;
}

// A viewer on screen with the result scene, square so that its middle pixel is the view's.
struct ShownViewer {
    // No parent, so the viewer is its own top-level window.
    MyPanelOpenGL viewer{nullptr};
    explicit ShownViewer(int season = 2)
    {
        // The lists are built before show(), so the first paint already has the scene.
        viewer.buildResultLists(resultscene::store(season), resultscene::parameters(season));
        viewer.resize(400, 400);
        viewer.show();
    }
};

} // namespace

class TestMyPanelOpenGL : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstFrameShowsResetView();
    void setViewOutOfRangeOnlyRecordsTheSide();
    void pressSelectsModeAndCursor_data();
    void pressSelectsModeAndCursor();
    void dragWithoutMovementKeepsTheView();
    void rightPressInTheMiddleReappliesThePreset();
    void panDragAndWheel();
    void togglesSetTheirFlags();
    void colourSchemeToggleRecolours();
    void listsFollowANewContext();
    void snapshotFileNames();
    void snapshotDialog_data();
    void snapshotDialog();
    void exportHooks();
    void auxiliarySlotsNeedTheirContext();
};

// Class 0 is the west strip, so more than 100 pixels of its colour show the strips were drawn; the
// camera must equal the reset preset placed at the model centre.
void TestMyPanelOpenGL::firstFrameShowsResetView()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    const QImage frame = shown.viewer.grabFramebuffer();
    QVERIFY(countColour(frame, modernScheme[0]) > 100);
    QCOMPARE(shown.viewer.viewSide(), int(ViewReset));
    ViewCamera reset;
    applyPreset(reset, ViewReset, resultscene::parameters(2).modelCentre);
    QCOMPARE(shown.viewer.viewCamera().matrix, reset.matrix);
}

void TestMyPanelOpenGL::setViewOutOfRangeOnlyRecordsTheSide()
{
    // Never shown, so only the camera state is checked, not pixels.
    MyPanelOpenGL viewer(nullptr);
    viewer.TopView();
    const auto top = viewer.viewCamera().matrix;
    // For sides 7 and -1, SetView stores the value as viewSide but leaves the matrix on the top
    // view; a valid preset afterwards still moves it.
    for (const int side : {7, -1}) {
        viewer.SetView(static_cast<ViewSideOption>(side));
        QCOMPARE(viewer.viewSide(), side);
        QCOMPARE(viewer.viewCamera().matrix, top);
    }
    viewer.FrontView();
    QCOMPARE(viewer.viewSide(), int(ViewFront));
    QVERIFY(viewer.viewCamera().matrix != top);
}

void TestMyPanelOpenGL::pressSelectsModeAndCursor_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Qt::CursorShape>("cursor");
    // Only the middle button with Shift pans; Shift with the left button still rotates, and the
    // right button selects.
    QTest::newRow("left rotates") << Qt::LeftButton << Qt::KeyboardModifiers() << int(MouseRotate)
                                  << Qt::CrossCursor;
    QTest::newRow("middle rotates")
        << Qt::MiddleButton << Qt::KeyboardModifiers() << int(MouseRotate) << Qt::CrossCursor;
    QTest::newRow("shift+middle pans")
        << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(MousePan)
        << Qt::OpenHandCursor;
    QTest::newRow("shift+left still rotates")
        << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(MouseRotate)
        << Qt::CrossCursor;
    QTest::newRow("right selects")
        << Qt::RightButton << Qt::KeyboardModifiers() << int(MouseSelect) << Qt::SizeVerCursor;
}

void TestMyPanelOpenGL::pressSelectsModeAndCursor()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, mode);
    QFETCH(Qt::CursorShape, cursor);
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    MyPanelOpenGL& viewer = shown.viewer;
    const auto before = viewer.viewCamera();
    QTest::mousePress(&viewer, button, modifiers, QPoint(50, 60));
    QCOMPARE(int(viewer.mouseAtionMode()), mode);
    QCOMPARE(viewer.cursor().shape(), cursor);
    // Dragging off the middle: only a rotation turns the view, only a pan moves it.
    sendMove(viewer, QPoint(120, 90), button);
    const auto& after = viewer.viewCamera();
    // Each comparison ties one kind of change to one mode: a rotation alters only the matrix, a
    // pan only panX, and a select neither.
    QCOMPARE(after.matrix != before.matrix, mode == MouseRotate);
    QCOMPARE(after.panX != before.panX, mode == MousePan);
    QTest::mouseRelease(&viewer, button, modifiers, QPoint(120, 90));
    // Release returns to idle and the arrow cursor, whichever button was held.
    QCOMPARE(int(viewer.mouseAtionMode()), int(MouseIdle));
    QCOMPARE(viewer.cursor().shape(), Qt::ArrowCursor);
}

void TestMyPanelOpenGL::dragWithoutMovementKeepsTheView()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    MyPanelOpenGL& viewer = shown.viewer;
    const auto before = viewer.viewCamera().matrix;
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(130, 170));
    // A move to the press point is a zero-length drag, and the matrix must stay exactly equal.
    sendMove(viewer, QPoint(130, 170), Qt::LeftButton);
    QCOMPARE(viewer.viewCamera().matrix, before);
}

void TestMyPanelOpenGL::rightPressInTheMiddleReappliesThePreset()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    MyPanelOpenGL& viewer = shown.viewer;
    viewer.RightView();
    const auto preset = viewer.viewCamera().matrix;
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(100, 100));
    sendMove(viewer, QPoint(160, 130), Qt::LeftButton);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(160, 130));
    sendWheel(viewer, -120);
    // QTRY_VERIFY processes events and retries until the turned and zoomed view shows in the
    // camera.
    QTRY_VERIFY(viewer.viewCamera().matrix != preset);
    QTest::qWait(50); // let the turned view paint: the pick reads the last paint's box

    // Away from the middle nothing happens ...
    QTest::mousePress(&viewer, Qt::RightButton, {}, QPoint(60, 60));
    // A right press off the middle selects but leaves the turned camera as it was.
    QVERIFY(viewer.viewCamera().matrix != preset);
    QTest::mouseRelease(&viewer, Qt::RightButton, {}, QPoint(60, 60));
    // ... in the middle pixel the current side comes back, rotation and zoom cancelled.
    QTest::mousePress(&viewer, Qt::RightButton, {}, QPoint(200, 199));
    // The right preset's matrix returns and zoom goes back to zero, while viewSide stays Right.
    QCOMPARE(viewer.viewCamera().matrix, preset);
    QCOMPARE(viewer.viewCamera().zoom, 0.0f);
    QCOMPARE(viewer.viewSide(), int(ViewRight));
}

void TestMyPanelOpenGL::panDragAndWheel()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    MyPanelOpenGL& viewer = shown.viewer;
    const float radius = resultscene::parameters(2).sceneRadius;
    QTest::mousePress(&viewer, Qt::MiddleButton, Qt::ShiftModifier, QPoint(100, 100));
    sendMove(viewer, QPoint(300, 100), Qt::MiddleButton); // half the width to the right
    // 200 pixels of a 400-pixel width give panX = 3000 / 20 = 150 for this scene's radius.
    QCOMPARE(viewer.viewCamera().panX, radius / 20);
    QTest::mouseRelease(&viewer, Qt::MiddleButton, Qt::ShiftModifier, QPoint(300, 100));

    // 240 is two notches: zoom = -2 * 3000 / 480 = -12.5, i.e. -6.25 per notch, and a positive
    // delta zooms negative.
    sendWheel(viewer, 240);
    QCOMPARE(viewer.viewCamera().zoom, -2 * radius / 480);
    // A half notch alone leaves the zoom as it was.
    sendWheel(viewer, 60);
    QCOMPARE(viewer.viewCamera().zoom, -2 * radius / 480);
    // The -120 alone moves back one notch to -6.25, so the pending half from the 60 before does
    // not cancel it.
    sendWheel(viewer, -120);
    QCOMPARE(viewer.viewCamera().zoom, -radius / 480);
    QCOMPARE(viewer.cursor().shape(), Qt::ArrowCursor);
    sendWheel(viewer, 60); // a touchpad's half notches add up to one
    sendWheel(viewer, 60);
    QCOMPARE(viewer.viewCamera().zoom, -2 * radius / 480);

    viewer.TopView(); // presets cancel pan and zoom
    QCOMPARE(viewer.viewCamera().panX, 0.0f);
    QCOMPARE(viewer.viewCamera().zoom, 0.0f);
}

void TestMyPanelOpenGL::togglesSetTheirFlags()
{
    MyPanelOpenGL viewer(nullptr);
    viewer.buildResultLists(resultscene::store(2), resultscene::parameters(2));
    // p is a reference, so it shows each later toggle without being read again.
    const auto& p = viewer.parameters();
    // After building, all four flags are 1.
    QCOMPARE(p.outlineFlag + p.textFlag + p.backgroundFlag + p.colourSchemeFlag, 4);
    // Passing true to these toggles clears their flags; the colour scheme flag is not touched.
    viewer.toggleShowLine(true);
    viewer.toggleShowTxt(true);
    viewer.toggleShowBackground(true);
    QCOMPARE(p.outlineFlag + p.textFlag + p.backgroundFlag, 0);
    QCOMPARE(int(p.colourSchemeFlag), 1);
    viewer.toggleShowTxt(false);
    QCOMPARE(int(p.textFlag), 1);
    QCOMPARE(int(p.outlineFlag), 0);
    // The mode can be set directly, without a press.
    viewer.SetMouseAtionMode(MousePan);
    QCOMPARE(int(viewer.mouseAtionMode()), int(MousePan));
}

void TestMyPanelOpenGL::colourSchemeToggleRecolours()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    MyPanelOpenGL& viewer = shown.viewer;
    viewer.toggleShowTxt(true); // the legend would show the colours too
    const QImage modern = viewer.grabFramebuffer();
    viewer.toggleShowColor(true);
    const QImage classic = viewer.grabFramebuffer();
    // The classic frame holds no pixel of modern class 1 and many of classic class 1, so the
    // toggle recolours the strips.
    QCOMPARE(countColour(classic, modernScheme[1]), 0);
    QVERIFY(countColour(classic, classicScheme[1]) > 100);
    viewer.toggleShowColor(false);
    // Toggling back must give the first grab pixel for pixel, and the outline flag stays 1
    // throughout.
    QCOMPARE(viewer.grabFramebuffer(), modern);
    QCOMPARE(int(viewer.parameters().outlineFlag), 1);
}

void TestMyPanelOpenGL::listsFollowANewContext()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    const QImage before = shown.viewer.grabFramebuffer();
    // Moving the widget into another window gives it a new context.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    shown.viewer.setParent(&window);
    layout->addWidget(&shown.viewer);
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage after = shown.viewer.grabFramebuffer();
    // Class 4 is a middle strip; it must be drawn before and after the move, so the lists exist in
    // the new context.
    QVERIFY(countColour(before, modernScheme[4]) > 100);
    QVERIFY(countColour(after, modernScheme[4]) > 100);
    // The window is destroyed before `shown` and would delete its child; detaching first leaves
    // the viewer to its owner.
    layout->removeWidget(&shown.viewer);
    shown.viewer.setParent(nullptr);
}

void TestMyPanelOpenGL::snapshotFileNames()
{
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    QTemporaryDir folder;
    // A name without extension is written with .png appended; the image has the widget's size and
    // an alpha channel.
    QVERIFY(shown.viewer.saveSnapshot(folder.filePath(QStringLiteral("plain"))));
    const QImage written(folder.filePath(QStringLiteral("plain.png")));
    QCOMPARE(written.size(), shown.viewer.size());
    QVERIFY(written.hasAlphaChannel());
    QVERIFY(shown.viewer.saveSnapshot(folder.filePath(QStringLiteral("named.png"))));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("named.png"))));
    // A path into a missing folder makes saveSnapshot return false.
    QVERIFY(!shown.viewer.saveSnapshot(folder.filePath(QStringLiteral("no/such/folder/x.png"))));
}

void TestMyPanelOpenGL::snapshotDialog_data()
{
    QTest::addColumn<QString>("typed");   // relative to a fresh folder
    QTest::addColumn<QString>("written"); // empty: nothing can be written
    QTest::newRow("name without extension") << "shot"
                                            << "shot.png";
    QTest::newRow("name with extension") << "view.png"
                                         << "view.png";
    QTest::newRow("missing folder") << "missing/shot.png"
                                    << "";
}

void TestMyPanelOpenGL::snapshotDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    QTemporaryDir folder;
    QString message;
    // Types the name into the save dialog, then notes and closes any message box after it;
    // whatever is still open after a few seconds is closed so that the test cannot hang.
    int ticks = 0;
    // Fires every 100 ms while doSnap's modal loops run; ticks count only for modal widgets that
    // are neither the dialog nor a message box, so one is closed after about 5 s.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The name field is found by its object name in the widget-based dialog; Return
            // accepts the typed path.
            auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nameField->setText(folder.filePath(typed));
            QTest::keyClick(nameField, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message = box->text();
            box->accept();
        } else if (modal != nullptr && ++ticks > 50) {
            modal->close();
        }
    });
    answer.start(100);
    // doSnap blocks in the dialog and any message box; the timer's slot runs inside their event
    // loops.
    shown.viewer.doSnap();
    answer.stop();
    if (written.isEmpty()) {
        // For a missing folder the message names the typed path and the fresh folder stays empty.
        QVERIFY(message.contains(folder.filePath(typed)));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
    } else {
        // A name without extension ends up as the .png file from the data row, at the widget's
        // size.
        QCOMPARE(QImage(folder.filePath(written)).size(), shown.viewer.size());
        QVERIFY(message.isEmpty());
    }
}

void TestMyPanelOpenGL::exportHooks()
{
    MyPanelOpenGL viewer(nullptr);
    QSignalSpy written(&viewer, &MyPanelOpenGL::fileWritten);
    // With no exporter set, both slots do nothing and emit no fileWritten.
    viewer.doObj(); // nothing wired: nothing happens
    viewer.doPdf();
    QStringList calls;
    QList<QWidget*> parents;
    // Each exporter gets the viewer as the dialog parent; a returned path counts as a written
    // file.
    viewer.setObjExporter([&](QWidget* parent) -> std::optional<QString> {
        calls << QStringLiteral("obj");
        parents << parent;
        return QStringLiteral("/plans/model.obj");
    });
    viewer.setPdfExporter([&](QWidget* parent) -> std::optional<QString> {
        calls << QStringLiteral("pdf");
        parents << parent;
        return std::nullopt; // a cancelled dialog writes nothing
    });
    viewer.doPdf();
    viewer.doObj();
    // The exporters run once each, in the order the slots were called.
    QCOMPARE(calls, (QStringList{QStringLiteral("pdf"), QStringLiteral("obj")}));
    QCOMPARE(parents, (QList<QWidget*>{&viewer, &viewer}));
    // Only a written file is announced.
    QCOMPARE(written.size(), 1);
    QCOMPARE(written[0][0].toString(), QStringLiteral("/plans/model.obj"));
}

void TestMyPanelOpenGL::auxiliarySlotsNeedTheirContext()
{
    // Never shown, so without a context: the slots must not make any context current.
    if (QOpenGLContext* left = QOpenGLContext::currentContext()) left->doneCurrent();
    MyPanelOpenGL hidden(nullptr);
    // Neither slot makes any context current on a widget that was never shown.
    hidden.initLighting();
    hidden.displayAxes();
    QVERIFY(QOpenGLContext::currentContext() == nullptr);

    ShownViewer shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.viewer));
    shown.viewer.makeCurrent();
    QVERIFY(!glIsEnabled(GL_LIGHTING)); // the normal view is unlit
    shown.viewer.doneCurrent();
    // Called with no context current, initLighting still reaches the viewer's own context:
    // lighting and light 3 are on when it is made current again.
    shown.viewer.initLighting();
    shown.viewer.makeCurrent();
    QVERIFY(glIsEnabled(GL_LIGHTING));
    QVERIFY(glIsEnabled(GL_LIGHT3));
    shown.viewer.doneCurrent();
}

int main(int argc, char** argv)
{
    // The attribute must be set before the QApplication object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    TestMyPanelOpenGL test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mypanelopengl.moc"
