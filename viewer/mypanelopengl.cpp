/*
 * Draws the sunshine result in a QOpenGLWidget. buildResultLists turns the scene into plain
 * geometry and sets listsStale; paintGL then compiles display lists from it when stale, clears,
 * loads an orthographic projection and the camera matrix, and calls the face list and, optionally,
 * the edge list, with the text block painted last. The toggle slots change parameter flags and
 * request a repaint, and only the colour scheme marks the lists stale. Mouse and wheel events move
 * the shared camera, and the right button picks a side through pickBox. Exports go through
 * injected Exporter callbacks or the PNG writers, and fileWritten reports each written path.
 */
#include "viewer/mypanelopengl.h"

#include "viewer/colourscheme.h"
#include "viewer/pngfile.h"
#include "viewer/reportviews.h"
#include "viewer/savefeedback.h"
#include "viewer/textblock.h"
#include "viewer/textpanel.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QWheelEvent>

namespace
{

} // namespace

MyPanelOpenGL::MyPanelOpenGL(QWidget* parent) : QOpenGLWidget(parent), textFont(textPanelFont()) {}

MyPanelOpenGL::~MyPanelOpenGL()
{
    // With no context there is no GL state to release.
    if (context() == nullptr) return;
    // The base class destroys the context after this object is gone: free the lists now and
    // keep the context's last signal from reaching a half-destroyed viewer.
    disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, nullptr);
    // The lists are GL objects, so this widget's context must be current while releaseLists
    // deletes them.
    makeCurrent();
    releaseLists();
    doneCurrent();
}

// Only the parameters and the count change here; geometry and lists stay, so the view keeps
// drawing the previous result until buildResultLists runs.
void MyPanelOpenGL::setRenderInputs(const SceneStore& store, const std::vector<Point>&,
                                    const DaruziziParameters& parameters)
{
    params = parameters;
    triangleCount = static_cast<int>(store.size());
}

void MyPanelOpenGL::buildResultLists(const SceneStore& store, const DaruziziParameters& parameters)
{
    params = parameters;
    triangleCount = static_cast<int>(store.size());
    // No context may be current here, so compilation is deferred: the stale mark makes the next
    // paintGL, which update() schedules, build the lists.
    geometry = buildResultGeometry(store, params);
    listsStale = true;
    update();
}

void MyPanelOpenGL::setObjExporter(Exporter exporter)
{
    objExporter = std::move(exporter);
}

void MyPanelOpenGL::setPdfExporter(Exporter exporter)
{
    pdfExporter = std::move(exporter);
}

void MyPanelOpenGL::toggleShowColor(bool classic)
{
    // classic true stores 0, which colourTableFor maps to the classic table; false stores 1, the
    // modern one.
    params.colourSchemeFlag = classic ? 0 : 1;
    listsStale = true; // the colours are compiled into the lists
    update();
}

void MyPanelOpenGL::toggleShowLine(bool show)
{
    // paintGL draws edges only when outlineFlag is 1, so show false turns outlines on; the edge
    // list is compiled either way, so no rebuild is needed.
    params.outlineFlag = show ? 0 : 1;
    update();
}

void MyPanelOpenGL::toggleShowTxt(bool show)
{
    // drawTextBlock runs only when textFlag is 1, so the stored value is the inverse of show.
    params.textFlag = show ? 0 : 1;
    update();
}

void MyPanelOpenGL::toggleShowBackground(bool show)
{
    // The clear colour is read on every paint, so a repaint is all that is needed.
    params.backgroundFlag = show ? 0 : 1;
    update();
}

void MyPanelOpenGL::ResetView()
{
    SetView(ViewReset);
}

void MyPanelOpenGL::FrontView()
{
    SetView(ViewFront);
}

void MyPanelOpenGL::BackView()
{
    SetView(ViewBack);
}

void MyPanelOpenGL::TopView()
{
    SetView(ViewTop);
}

void MyPanelOpenGL::BottomView()
{
    SetView(ViewBottom);
}

void MyPanelOpenGL::LeftView()
{
    SetView(ViewLeft);
}

void MyPanelOpenGL::RightView()
{
    SetView(ViewRight);
}

bool MyPanelOpenGL::makeContextCurrent()
{
    // isValid is false before initializeGL, so callers outside paintGL back out without touching
    // GL.
    if (!isValid()) return false;
    makeCurrent();
    // The check confirms that the GL calls that follow go to this widget's context.
    return QOpenGLContext::currentContext() == context();
}

void MyPanelOpenGL::initLighting()
{
    if (!makeContextCurrent()) return;
    // Positions scale with the scene radius; light 0 has w 0.5, so after the homogeneous divide it
    // sits at (2r, 2r, 2r), while the other three, with w 0, are directional.
    const float r = params.sceneRadius;
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1};
    const GLfloat diffuse[] = {1, 1, 1, 1};
    const GLfloat positions[4][4] = {
        {r, r, r, 0.5f}, {-r, -r, 0, 0}, {-1, -1, 1, 0}, {1, 1, -1, 0}};
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    // All four lights get the same white diffuse; only light 0 gets the ambient term.
    for (int light = 0; light < 4; ++light) {
        glLightfv(GLenum(GL_LIGHT0 + light), GL_DIFFUSE, diffuse);
        glLightfv(GLenum(GL_LIGHT0 + light), GL_POSITION, positions[light]);
        glEnable(GLenum(GL_LIGHT0 + light));
    }
    doneCurrent();
    update();
}

void MyPanelOpenGL::displayAxes()
{
    if (!makeContextCurrent()) return;
    const double r = params.sceneRadius;
    OrthoBox box = orthoBox(camera, params.sceneRadius);
    // The camera's box is widened in depth, with the near plane pulled back 10000 units and the
    // far plane at 5r, so the long axes fall inside it.
    box.nearPlane -= 10000;
    box.farPlane = 5 * r;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(orthoMatrix(box).data());
    glMatrixMode(GL_MODELVIEW);
    // This multiplies onto whatever modelview is current rather than loading it, so the result
    // builds on the matrix left by the last paint.
    glMultMatrixf(camera.matrix.data());
    // Axis length is widget width times radius: a 400-pixel-wide widget with radius 10 draws
    // 4000-unit axes.
    const auto length = static_cast<GLint>(width() * r);
    const auto axis = [length](GLubyte red, GLubyte green, GLubyte blue, int x, int y, int z,
                               bool dashed) {
        if (dashed) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(2, 0x0F0F);
        }
        glColor3ub(red, green, blue);
        glBegin(GL_LINES);
        glVertex3i(0, 0, 0);
        glVertex3i(x * length, y * length, z * length);
        glEnd();
        // Stipple is switched off after every axis so a dashed one cannot carry into the next
        // solid one.
        glDisable(GL_LINE_STIPPLE);
    };
    // Each axis is solid on its positive side and dashed on its negative side.
    axis(255, 0, 0, 0, 0, 1, false);
    axis(255, 0, 0, 0, 0, -1, true);
    axis(0, 255, 255, 1, 0, 0, false);
    axis(0, 0, 255, 0, 1, 0, false);
    axis(0, 255, 255, -1, 0, 0, true);
    axis(0, 0, 255, 0, -1, 0, true);
    doneCurrent();
}

void MyPanelOpenGL::SetMouseAtionMode(MouseAtionMode m)
{
    mouseMode = m;
}

void MyPanelOpenGL::SetView(ViewSideOption type)
{
    currentSide = type;
    // currentSide is stored even for values that are not a view side, so viewSide() and pickSide
    // see them; only real sides move the camera.
    if (!isViewSide(type)) return;
    applyPreset(camera, type, params.modelCentre);
    update();
}

bool MyPanelOpenGL::saveSnapshot(const QString& fileName)
{
    const QImage picture = grabFramebuffer().convertToFormat(QImage::Format_ARGB32);
    QString error;
    // The error text is dropped; the caller gets only true or false.
    return writePngWhole(picture, withDefaultSuffix(fileName, QStringLiteral("png")), error);
}

void MyPanelOpenGL::doSnap()
{
    // Grabbed before the dialog opens, so the picture is the view as it was when asked for.
    const QImage picture = grabFramebuffer().convertToFormat(QImage::Format_ARGB32);
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("保存文件"), QStringLiteral("."), QStringLiteral("*.png"));
    // An empty name means the dialog was cancelled, and nothing is written or reported.
    if (fileName.isEmpty()) return;
    const QString target = withDefaultSuffix(fileName, QStringLiteral("png"));
    QString error;
    bool saved = false;
    {
        // The inner block limits BusyCursor to the write, so it ends before the signal or the
        // message box.
        BusyCursor busy;
        saved = writePngWhole(picture, target, error);
    }
    if (saved)
        Q_EMIT fileWritten(target);
    else
        QMessageBox::critical(this, QStringLiteral("保存文件"),
                              QStringLiteral("无法写入文件：%1").arg(target));
}

void MyPanelOpenGL::doPdf()
{
    if (!pdfExporter) return;
    // nullopt means cancelled or already reported by the exporter, so no signal is sent.
    const std::optional<QString> written = pdfExporter(this);
    if (written) Q_EMIT fileWritten(*written);
}

void MyPanelOpenGL::doObj()
{
    if (!objExporter) return;
    const std::optional<QString> written = objExporter(this);
    if (written) Q_EMIT fileWritten(*written);
}

bool MyPanelOpenGL::doSnap(QString savePngFileNameAndPath, Point eyePosition, int)
{
    QString error;
    // The size argument is ignored and the error text dropped; the picture's edge comes from the
    // parameters through renderResultImage.
    return writeResultPicture(geometry, params, eyePosition, savePngFileNameAndPath, error);
}

void MyPanelOpenGL::initializeGL()
{
    // A widget moved to another window gets a new context; the lists must follow it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        releaseLists();
        doneCurrent();
    });
    // A new context has no lists, so the first paint must compile them.
    listsStale = true;
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // The camera starts at the reset preset about the model centre, so a recreated context also
    // resets the view; the double matrix is narrowed to floats for glLoadMatrixf.
    const Matrix4 reset = presetMatrix(ViewReset, params.modelCentre);
    for (int i = 0; i < 16; ++i)
        camera.matrix[i] = static_cast<float>(reset[i]);
}

void MyPanelOpenGL::releaseLists()
{
    deleteResultLists(lists);
    // The next paintGL then recompiles, for example in the new context after a reparent.
    listsStale = true;
}

void MyPanelOpenGL::paintGL()
{
    if (listsStale) {
        // The old lists are deleted before compiling, so a rebuild does not pile up list names.
        deleteResultLists(lists);
        lists = compileResultLists(geometry, colourTableFor(params.colourSchemeFlag));
        listsStale = false;
    }
    // The text painter leaves its own program and state behind; fixed function from here.
    context()->functions()->glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glShadeModel(GL_FLAT);

    const auto background = backgroundColour(params.backgroundFlag);
    glClearColor(background[0], background[1], background[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const qreal ratio = devicePixelRatioF();
    // glViewport works in device pixels, so the logical size is scaled first: 800x600 at ratio 1.5
    // becomes 1200x900 before squareViewport.
    const Viewport viewport = squareViewport(qRound(width() * ratio), qRound(height() * ratio));
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Kept so that pickSideAt unprojects a click with the box of the frame actually shown.
    lastBox = orthoBox(camera, params.sceneRadius);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(orthoMatrix(lastBox).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(camera.matrix.data());
    glCallList(lists.faceList);
    if (params.outlineFlag == 1) glCallList(lists.edgeList);
    glFlush();

    // The text is painted after the GL draw and glFlush, so it lands on top.
    if (params.textFlag == 1) drawTextBlock();
}

void MyPanelOpenGL::drawTextBlock()
{
    // Painting on the widget itself would follow a grab's redirection and land under the GL
    // picture; a device on the bound framebuffer draws into the picture.
    QOpenGLPaintDevice device(size() * devicePixelRatioF());
    device.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(&device);
    painter.setFont(textFont);
    paintTextPanels(painter, buildTextBlock(params, triangleCount), size());
}

void MyPanelOpenGL::mousePressEvent(QMouseEvent* event)
{
    // The position is stored for panning, which works from differences to the last position.
    const QPoint position = event->position().toPoint();
    lastMouseX = position.x();
    lastMouseY = position.y();
    const Qt::MouseButton button = event->button();
    // Shift with the middle button pans; this test must come before the plain middle button, which
    // otherwise rotates.
    if (button == Qt::MiddleButton && (event->modifiers() & Qt::ShiftModifier)) {
        mouseMode = MousePan;
        setCursor(Qt::OpenHandCursor);
    } else if (button == Qt::LeftButton || button == Qt::MiddleButton) {
        mouseMode = MouseRotate;
        // This is the starting trackball point; each move rotates from it and then replaces it.
        lastTrackball = trackballPoint(position.x(), position.y(), width(), height());
        setCursor(Qt::CrossCursor);
    } else if (button == Qt::RightButton) {
        mouseMode = MouseSelect;
        setCursor(Qt::SizeVerCursor);
        pickSideAt(position.x(), position.y());
    }
}

void MyPanelOpenGL::pickSideAt(int x, int y)
{
    // Depth 1, the far plane, is used when there is no context to read from.
    float depth = 1;
    if (context() != nullptr) {
        makeCurrent();
        const qreal ratio = devicePixelRatioF();
        // GL rows count from the bottom, so y is flipped and scaled to device pixels: at height
        // 600, ratio 1 and y 0, row 599 is read.
        glReadPixels(qRound(x * ratio), qRound((height() - 1 - y) * ratio), 1, 1,
                     GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        doneCurrent();
    }
    const Point p = pickPoint(x, y, width(), height(), depth, lastBox);
    // Nothing happens outside the box's square; otherwise the side picked, or the current side, is
    // applied again through SetView.
    if (const auto side = pickSide(pickBox, p, currentSide))
        SetView(static_cast<ViewSideOption>(*side));
}

void MyPanelOpenGL::mouseReleaseEvent(QMouseEvent*)
{
    // A release of any button ends the drag.
    mouseMode = MouseIdle;
    setCursor(Qt::ArrowCursor);
}

void MyPanelOpenGL::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (mouseMode == MouseRotate) {
        const Point now = trackballPoint(position.x(), position.y(), width(), height());
        // lastTrackball moves with each event, so every rotation covers only the last small step.
        rotateCamera(camera, lastTrackball, now);
        lastTrackball = now;
        update();
    } else if (mouseMode == MousePan) {
        // The pan uses the pixel change since the last event: moving from (100, 50) to (110, 45)
        // passes dx 10 and dy -5.
        panCamera(camera, position.x() - lastMouseX, position.y() - lastMouseY, width(), height(),
                  params.sceneRadius);
        lastMouseX = position.x();
        lastMouseY = position.y();
        update();
    }
}

void MyPanelOpenGL::wheelEvent(QWheelEvent* event)
{
    setCursor(Qt::SizeAllCursor);
    // angleDelta is in eighths of a degree, 120 for a usual wheel notch.
    zoomCamera(camera, event->angleDelta().y(), params.sceneRadius);
    update();
    setCursor(Qt::ArrowCursor);
}
