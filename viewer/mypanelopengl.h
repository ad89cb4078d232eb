#pragma once

#include "model/daruziziparameters.h"
#include "model/point.h"
#include "model/scenetriangle.h"
#include "viewer/orientationbox.h"
#include "viewer/resultgeometry.h"
#include "viewer/resultlists.h"
#include "viewer/viewcamera.h"
#include "viewer/viewoptions.h"

#include <QFont>
#include <QMetaType>
#include <QOpenGLWidget>

#include <functional>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(Point)

// The 3D result view: analysed surfaces coloured by hours of sunshine, surroundings as grey
// outlines, the information text and legend; preset views, trackball, pan and wheel zoom.
class MyPanelOpenGL : public QOpenGLWidget
{
    Q_OBJECT

public:
    // Asks for a name and writes the file; returns its path, or none when nothing was written
    // (cancelled, or the user has been told why).
    using Exporter = std::function<std::optional<QString>(QWidget* parent)>;

    explicit MyPanelOpenGL(QWidget* parent);
    ~MyPanelOpenGL() override;

    // Takes the parameters and the triangle count before the calculation; the item buffers
    // are the engine's business, so the sun table is not kept.
    void setRenderInputs(const SceneStore& store, const std::vector<Point>& sunDirections,
                         const DaruziziParameters& parameters);
    // Keeps what the result view draws; the display lists follow as soon as a context exists.
    void buildResultLists(const SceneStore& store, const DaruziziParameters& parameters);

    // The OBJ and PDF exports live above this layer; the application wires them in here.
    void setObjExporter(Exporter exporter);
    void setPdfExporter(Exporter exporter);

    // For the tests: what the view shows now, alpha kept, to `fileName` (".png" added when it
    // has no extension), as doSnap writes it without its dialog. False when it cannot be written.
    bool saveSnapshot(const QString& fileName);

    const ViewCamera& viewCamera() const { return camera; }
    int viewSide() const { return currentSide; }
    MouseAtionMode mouseAtionMode() const { return mouseMode; }
    const DaruziziParameters& parameters() const { return params; }
    const ResultGeometry& resultGeometry() const { return geometry; }

public Q_SLOTS:
    void toggleShowColor(bool classic);
    void toggleShowLine(bool show);
    void toggleShowTxt(bool show);
    void toggleShowBackground(bool show);
    void ResetView();
    void FrontView();
    void BackView();
    void TopView();
    void BottomView();
    void LeftView();
    void RightView();
    // initLighting and displayAxes work outside paintGL, so only once the widget has a context
    // they can make current; before that they do nothing.
    void initLighting();
    // Kept for the slot interface; they draw nothing.
    void displayModel() {}
    void displayAxes();
    void displayFace() {}
    void displayWindow() {}
    void SetMouseAtionMode(MouseAtionMode m);
    void SetView(ViewSideOption type);
    void doSnap();
    void doPdf();
    void doObj();
    // The result from `eyePosition` (unit vector from the model centre to the eye), in a
    // picture of the item-buffer size whatever `wideAndHigh` asks for. False when nothing
    // could be rendered or written.
    bool doSnap(QString savePngFileNameAndPath, Point eyePosition, int wideAndHigh);

Q_SIGNALS:
    // An export wrote this file; the window tells the user where.
    void fileWritten(const QString& path);

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool makeContextCurrent();
    void releaseLists();
    void pickSideAt(int x, int y);
    void drawTextBlock();

    int currentSide = ViewReset;
    DaruziziParameters params;
    ResultGeometry geometry;
    ResultLists lists;
    bool listsStale = false;
    int triangleCount = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
    Point lastTrackball;
    ViewCamera camera;
    OrthoBox lastBox;
    MouseAtionMode mouseMode = MouseIdle;
    OrientationBox pickBox;
    QFont textFont;
    Exporter objExporter;
    Exporter pdfExporter;
};
