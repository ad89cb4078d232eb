/*
 * Checks the camera helpers. applyPreset sets the matrix for a named side and centres a given
 * point. orthoBox turns pan, zoom and a model radius into an orthographic box. squareViewport,
 * trackballPoint, rotateCamera, panCamera, zoomCamera and pickPoint map widget input onto that
 * camera state. The matrix is 16 floats with translation in elements 12 to 14, and the rows of its
 * rotation part are the eye axes in model space. Pan and zoom are counted in box units of 50 model
 * units.
 */
#include "viewer/viewcamera.h"

#include "model/vector3.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(ViewSideOption)

namespace
{

// The tolerance is absolute: 1e-5 by default, looser where whole transformed points are compared.
bool near(double a, double b, double tolerance = 1e-5)
{
    return std::fabs(a - b) <= tolerance;
}

// Row `row` of the matrix's rotation part: where that eye axis points in model space.
Vector3 eyeAxisInModel(const std::array<float, 16>& m, int row)
{
    // The columns are stored one after another, so element (row, col) sits at 4·col + row.
    return {m[row], m[4 + row], m[8 + row]};
}

Vector3 transform(const std::array<float, 16>& m, double x, double y, double z)
{
    // Applies the whole matrix to the point with w = 1, so elements 12 to 14 add the translation.
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

bool sameVector(const Vector3& a, const Vector3& b)
{
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

QByteArray describe(const Vector3& v)
{
    return QByteArray::number(v.x) + ", " + QByteArray::number(v.y) + ", " +
           QByteArray::number(v.z);
}

} // namespace

Q_DECLARE_METATYPE(Vector3)

class TestViewCamera : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetOrientation_data();
    void presetOrientation();
    void presetCancelsPanZoomAndCentresModel();
    void orthoBoxFollowsPanAndZoom();
    void squareViewport_data();
    void squareViewport();
    void trackballPoint_data();
    void trackballPoint();
    void rotationDrag();
    void panDragMovesPictureWithMouse();
    void wheelZoom_data();
    void wheelZoom();
    void partialWheelDeltas_data();
    void partialWheelDeltas();
    void zoomInStopsAtCentreLine();
    void pickPointAtViewCentre();
};

void TestViewCamera::presetOrientation_data()
{
    QTest::addColumn<ViewSideOption>("side");
    QTest::addColumn<Vector3>("screenRight"); // model direction that points right on screen
    QTest::addColumn<Vector3>("screenUp");
    QTest::addColumn<Vector3>("towardsEye");
    // Cosine and sine of 15 and 30 degrees, for the reset view's tilt and turn.
    const double c15 = std::cos(M_PI / 12), s15 = std::sin(M_PI / 12);
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    // Reset turns 30 degrees about z and tilts 15 degrees up. towardsEye is then about (0.483,
    // -0.837, 0.259), placing the eye on the +X/-Y side.
    QTest::newRow("reset: from +X/-Y, 15 degrees up")
        << ViewReset << Vector3{c30, s30, 0} << Vector3{-s15 * s30, s15 * c30, c15}
        << Vector3{c15 * s30, -c15 * c30, s15};
    QTest::newRow("top") << ViewTop << Vector3{1, 0, 0} << Vector3{0, 1, 0} << Vector3{0, 0, 1};
    // Seen from below, up stays +Y, so screen right flips to -X.
    QTest::newRow("bottom") << ViewBottom << Vector3{-1, 0, 0} << Vector3{0, 1, 0}
                            << Vector3{0, 0, -1};
    // Front puts the eye on the -Y side, with +Z up on screen.
    QTest::newRow("front looks north")
        << ViewFront << Vector3{1, 0, 0} << Vector3{0, 0, 1} << Vector3{0, -1, 0};
    QTest::newRow("back looks south")
        << ViewBack << Vector3{-1, 0, 0} << Vector3{0, 0, 1} << Vector3{0, 1, 0};
    QTest::newRow("left looks east")
        << ViewLeft << Vector3{0, -1, 0} << Vector3{0, 0, 1} << Vector3{-1, 0, 0};
    QTest::newRow("right looks west")
        << ViewRight << Vector3{0, 1, 0} << Vector3{0, 0, 1} << Vector3{1, 0, 0};
}

void TestViewCamera::presetOrientation()
{
    QFETCH(ViewSideOption, side);
    QFETCH(Vector3, screenRight);
    QFETCH(Vector3, screenUp);
    QFETCH(Vector3, towardsEye);
    ViewCamera camera;
    applyPreset(camera, side, Point(0, 0, 0));
    const Vector3 rows[] = {screenRight, screenUp, towardsEye};
    for (int row = 0; row < 3; ++row) {
        const Vector3 got = eyeAxisInModel(camera.matrix, row);
        QVERIFY2(sameVector(got, rows[row]),
                 "eye axis " + QByteArray::number(row) + " is " + describe(got));
    }
}

void TestViewCamera::presetCancelsPanZoomAndCentresModel()
{
    const Point centre(1200, -340, 75);
    // Walks every preset from ViewReset to ViewRight, which needs their enum values to be
    // consecutive.
    for (int side = ViewReset; side <= ViewRight; ++side) {
        ViewCamera camera;
        camera.panX = 3;
        camera.panY = -2;
        camera.zoom = -7;
        // A stale translation that the preset has to overwrite.
        camera.matrix[12] = 99;
        applyPreset(camera, static_cast<ViewSideOption>(side), centre);
        QCOMPARE(camera.panX, 0.0f);
        QCOMPARE(camera.panY, 0.0f);
        QCOMPARE(camera.zoom, 0.0f);
        // The centre must map to the eye-space origin, within 1e-3 because of float precision at
        // these magnitudes.
        const Vector3 image = transform(camera.matrix, centre.x, centre.y, centre.z);
        QVERIFY2(near(image.x, 0, 1e-3) && near(image.y, 0, 1e-3) && near(image.z, 0, 1e-3),
                 describe(image));
    }
    ViewCamera top;
    applyPreset(top, ViewTop, centre);
    // Top keeps the identity rotation, so the translation is just the negated centre, (-1200, 340,
    // -75).
    const std::array<float, 16> translation = {1, 0, 0, 0, 0,     1,   0,   0,
                                               0, 0, 1, 0, -1200, 340, -75, 1};
    QCOMPARE(top.matrix, translation);
}

void TestViewCamera::orthoBoxFollowsPanAndZoom()
{
    const float radius = 800;
    ViewCamera camera;
    const OrthoBox still = orthoBox(camera, radius);
    // At zoom 0 the half-width is R + 20·50 = R + 1000, and the box is square and centred on zero.
    QCOMPARE(still.right - still.left, 2 * (radius + 1000.0));
    QCOMPARE(still.top - still.bottom, still.right - still.left);
    QCOMPARE(still.left + still.right, 0.0);

    camera.panX = 2;
    camera.panY = -1;
    camera.zoom = -4;
    const OrthoBox moved = orthoBox(camera, radius);
    // Centred on (-50 panX, -50 panY), half-width R + (20 + zoom) * 50 model units.
    QCOMPARE((moved.left + moved.right) / 2, -100.0);
    QCOMPARE((moved.bottom + moved.top) / 2, 50.0);
    QCOMPARE((moved.right - moved.left) / 2, radius + 16 * 50.0);
    // The near plane must lie before the far plane for the depth range to be valid.
    QVERIFY(moved.nearPlane < moved.farPlane);
}

void TestViewCamera::squareViewport_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QRect>("expected");
    // The viewport is a square on the longer side, centred so the overflow splits evenly: 800×600
    // gives y = -(800 − 600)/2 = -100.
    QTest::newRow("wide 800x600") << QSize(800, 600) << QRect(0, -100, 800, 800);
    QTest::newRow("tall 600x800") << QSize(600, 800) << QRect(-100, 0, 800, 800);
    QTest::newRow("square") << QSize(500, 500) << QRect(0, 0, 500, 500);
    // The difference 201 is odd; the offset -100 shows the half is truncated toward zero.
    QTest::newRow("odd difference") << QSize(501, 300) << QRect(0, -100, 501, 501);
}

void TestViewCamera::squareViewport()
{
    QFETCH(QSize, widget);
    QFETCH(QRect, expected);
    const Viewport viewport = ::squareViewport(widget.width(), widget.height());
    QCOMPARE(QRect(viewport.x, viewport.y, viewport.width, viewport.height), expected);
}

void TestViewCamera::trackballPoint_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<Vector3>("expected");
    // In the 400×200 widget used below, the centre (200, 100) maps to the point facing the viewer.
    QTest::newRow("centre faces the viewer") << QPoint(200, 100) << Vector3{0, 0, 1};
    const double half = std::sqrt(0.5);
    // Screen y grows downward, so the top-left corner gives positive y. Its normalised (-1, 1)
    // lies outside the unit circle and ends up on the rim at length 1.
    QTest::newRow("top-left corner on the rim") << QPoint(0, 0) << Vector3{-half, half, 0};
    QTest::newRow("right edge middle") << QPoint(400, 100) << Vector3{1, 0, 0};
    // The expected point, about (0, 0.577, 0.816), has unit length.
    QTest::newRow("half way up") << QPoint(200, 50)
                                 << Vector3{0, 0.5 / std::sqrt(0.75), std::sqrt(0.5 / 0.75)};
}

void TestViewCamera::trackballPoint()
{
    QFETCH(QPoint, position);
    QFETCH(Vector3, expected);
    // The arguments are widget x, y, width and height.
    const Point p = ::trackballPoint(position.x(), position.y(), 400, 200);
    QVERIFY2(sameVector({p.x, p.y, p.z}, expected), describe({p.x, p.y, p.z}));
}

void TestViewCamera::rotationDrag()
{
    ViewCamera camera;
    applyPreset(camera, ViewFront, Point(10, 20, 30));
    const auto before = camera.matrix;

    const Point start = ::trackballPoint(150, 100, 300, 200);
    // Identical start and end points must leave the matrix exactly as it was.
    rotateCamera(camera, start, start);
    QCOMPARE(camera.matrix, before); // no movement, no turn

    // A horizontal drag turns about the eye's vertical axis: eye-space heights stay.
    rotateCamera(camera, start, ::trackballPoint(210, 100, 300, 200));
    QVERIFY(camera.matrix != before);
    // After a 60-pixel horizontal drag, each basis vector keeps its eye-space y and its distance
    // from the vertical axis.
    for (const Vector3& v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
        const Vector3 a = transform(before, v.x, v.y, v.z);
        const Vector3 b = transform(camera.matrix, v.x, v.y, v.z);
        QVERIFY2(near(a.y, b.y, 1e-4), describe(a) + " / " + describe(b));
        QVERIFY(near(std::hypot(a.x, a.z), std::hypot(b.x, b.z), 1e-3));
    }
    // Reapplying the preset replaces the whole matrix, so the drag leaves no trace.
    applyPreset(camera, ViewFront, Point(10, 20, 30));
    QCOMPARE(camera.matrix, before); // the preset undoes the drag
}

void TestViewCamera::panDragMovesPictureWithMouse()
{
    const float radius = 1000;
    ViewCamera camera;
    const OrthoBox before = orthoBox(camera, radius);
    // Half the widget each way moves pan by R/20 = 50 in x and by -50 in y; zoom is untouched.
    panCamera(camera, 200, 100, 400, 200, radius); // half the width right, half the height down
    QCOMPARE(camera.panX, radius / 20);
    QCOMPARE(camera.panY, -radius / 20);
    QCOMPARE(camera.zoom, 0.0f);
    const OrthoBox after = orthoBox(camera, radius);
    QVERIFY(after.left < before.left); // the box goes left: the picture goes right
    QVERIFY(after.top > before.top);   // the box goes up: the picture goes down
}

void TestViewCamera::wheelZoom_data()
{
    QTest::addColumn<float>("panX");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<float>("expectedZoom");
    // R = 480, so a notch is one box unit. Zooming in needs the box's left edge left of the
    // centre line, -480 - (panX + 20 + zoom) * 50 < 0, and a box that keeps its width after
    // the step, 480 + (20 + zoom - 1) * 50 > 0 (zoom > -28.6).
    QTest::newRow("two notches in") << 0.0f << 0.0f << 240 << -2.0f;
    // 60 is half of a 120 notch, so nothing moves yet.
    QTest::newRow("partial notch") << 0.0f << 0.0f << 60 << 0.0f;
    QTest::newRow("one notch out") << 0.0f << 0.0f << -120 << 1.0f;
    // -119 is one short of a notch out.
    QTest::newRow("partial notch out") << 0.0f << 0.0f << -119 << 0.0f;
    // With pan -5 and zoom -24, -480 - (-5 + 20 - 24)·50 = -30 is below zero and the width stays
    // 480 + (20 − 25)·50 = 230, so the step to -25 is taken.
    QTest::newRow("pan -5: last step in") << -5.0f << -24.0f << 120 << -25.0f;
    // At zoom -25, -480 - (-10)·50 = 20 is not below zero, so the zoom stays.
    QTest::newRow("pan -5: edge at the centre line") << -5.0f << -25.0f << 120 << -25.0f;
    // Pan -4 gives -480 - (-9)·50 = -30, so the zoom still steps to -26.
    QTest::newRow("pan -4 goes further") << -4.0f << -25.0f << 120 << -26.0f;
    QTest::newRow("out from the limit") << -5.0f << -25.0f << -120 << -24.0f;
    // 480 + (20 − 29 − 1)·50 = -20 would invert the box, so the step is refused.
    QTest::newRow("step would turn the box inside out") << 0.0f << -29.0f << 120 << -29.0f;
    // Pan 3 passes the left-edge test (-480 - (-6)·50 = -180), but the width rule still blocks the
    // step.
    QTest::newRow("positive pan, same width rule") << 3.0f << -29.0f << 120 << -29.0f;
}

void TestViewCamera::wheelZoom()
{
    QFETCH(float, panX);
    QFETCH(float, zoom);
    QFETCH(int, delta);
    QFETCH(float, expectedZoom);
    ViewCamera camera;
    camera.panX = panX;
    camera.zoom = zoom;
    zoomCamera(camera, delta, 480);
    QCOMPARE(camera.zoom, expectedZoom);
    // Zooming never changes the pan.
    QCOMPARE(camera.panX, panX);
}

void TestViewCamera::partialWheelDeltas_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<float>("expectedZoom");
    QTest::addColumn<int>("expectedRemainder");
    // R = 480: one notch is one box unit.
    QTest::newRow("+30 four times: one notch in") << QList<int>{30, 30, 30, 30} << -1.0f << 0;
    QTest::newRow("+30 three times: nothing yet") << QList<int>{30, 30, 30} << 0.0f << 90;
    QTest::newRow("-30 four times: one notch out") << QList<int>{-30, -30, -30, -30} << 1.0f << 0;
    // After 90 in, the turn to -60 drops the 90. The second -60 then completes -120, one notch
    // out.
    QTest::newRow("turning back starts afresh") << QList<int>{90, -60, -60} << 1.0f << 0;
    // -90 then 60: the turn discards -90 and leaves 60 pending.
    QTest::newRow("and again") << QList<int>{-90, 60} << 0.0f << 60;
    // 100 + 140 = 240 gives two notches with nothing left over.
    QTest::newRow("the rest carries into a notch") << QList<int>{100, 140} << -2.0f << 0;
    // 50 + 120 = 170 gives one notch, with 50 carried.
    QTest::newRow("a whole notch keeps the rest") << QList<int>{50, 120} << -1.0f << 50;
}

void TestViewCamera::partialWheelDeltas()
{
    QFETCH(QList<int>, deltas);
    QFETCH(float, expectedZoom);
    QFETCH(int, expectedRemainder);
    ViewCamera camera;
    for (const int delta : deltas)
        zoomCamera(camera, delta, 480);
    QCOMPARE(camera.zoom, expectedZoom);
    // wheelRemainder holds the part of the wheel delta not yet spent on a notch.
    QCOMPARE(camera.wheelRemainder, expectedRemainder);
}

void TestViewCamera::zoomInStopsAtCentreLine()
{
    const float radius = 1000;
    // Tries negative, zero and positive pans, zooming in until a notch no longer changes the zoom.
    for (const float panX : {-40.0f, -8.0f, 0.0f, 3.0f}) {
        ViewCamera camera;
        camera.panX = panX;
        int notches = 0;
        float previous = 1;
        // previous starts at 1 so the loop runs at least once; 10000 caps the loop if the zoom
        // never settles.
        while (camera.zoom != previous && notches < 10000) {
            previous = camera.zoom;
            zoomCamera(camera, 120, radius);
            ++notches;
            const OrthoBox box = orthoBox(camera, radius);
            // The box must keep a positive width after every step.
            QVERIFY2(box.right > box.left, QByteArray::number(panX));
        }
        QVERIFY(notches < 10000);
    }
}

void TestViewCamera::pickPointAtViewCentre()
{
    ViewCamera camera;
    camera.panX = 1;
    camera.panY = -2;
    const OrthoBox box = orthoBox(camera, 100);
    // Window row 400 of an 800-pixel square is its middle; widget row 399 maps to it.
    const Point middle = pickPoint(400, 399, 800, 800, 0.5f, box);
    QCOMPARE(middle.x, -50.0f);
    QCOMPARE(middle.y, 100.0f);
    // One pixel to the right is one pixel's width of the box further.
    const Point next = pickPoint(401, 399, 800, 800, 0.5f, box);
    // The step from one pixel to the next is the box width divided by 800.
    QCOMPARE(double(next.x - middle.x), (box.right - box.left) / 800);
    // Depth 0 lies on the near plane, raised by 40 (model-view) and 20 (the pick).
    QCOMPARE(double(pickPoint(400, 399, 800, 800, 0, box).z), -box.nearPlane + 60);
}

QTEST_APPLESS_MAIN(TestViewCamera)
#include "tst_viewcamera.moc"
