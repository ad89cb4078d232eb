/*
 * Matrix arithmetic and mouse handling for the viewer's camera. Matrices are column-major doubles
 * built like the fixed-function GL calls. The camera stores its model-view as floats, so
 * rotateCamera and applyPreset widen it to doubles, combine, and store it back. orthoBox derives
 * the projection from pan, zoom and the scene radius, and pickPoint inverts a given box. A pick
 * therefore lands where the paint did only if both use the same box. The wheel and drag handlers
 * change only the pan and zoom fields, and the box is rebuilt from them.
 */
#include "viewer/viewcamera.h"

#include <algorithm>
#include <cmath>

Matrix4 identityMatrix()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    return product;
}

Matrix4 rotationMatrix(double angleDegrees, double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length < 1e-12) return identityMatrix(); // no axis, no turn (as the GL implementations do)
    x /= length;
    y /= length;
    z /= length;
    const double radians = angleDegrees * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1 - c;
    // The rotation is listed column by column. For 90 degrees about z, c = 0 and s = 1, so the
    // first column is (0, 1, 0) and x turns into y.
    return {x * x * t + c,
            y * x * t + z * s,
            x * z * t - y * s,
            0,
            x * y * t - z * s,
            y * y * t + c,
            y * z * t + x * s,
            0,
            x * z * t + y * s,
            y * z * t - x * s,
            z * z * t + c,
            0,
            0,
            0,
            0,
            1};
}

Matrix4 translationMatrix(double x, double y, double z)
{
    Matrix4 m = identityMatrix();
    // The translation fills the fourth column.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix4 orthoMatrix(const OrthoBox& box)
{
    Matrix4 m{};
    m[0] = 2 / (box.right - box.left);
    m[5] = 2 / (box.top - box.bottom);
    // The negative sign makes the view look down -z, as glOrtho does.
    m[10] = -2 / (box.farPlane - box.nearPlane);
    m[12] = -(box.right + box.left) / (box.right - box.left);
    m[13] = -(box.top + box.bottom) / (box.top - box.bottom);
    m[14] = -(box.farPlane + box.nearPlane) / (box.farPlane - box.nearPlane);
    m[15] = 1;
    return m;
}

void resetCamera(ViewCamera& camera)
{
    camera = ViewCamera{};
}

Matrix4 presetMatrix(ViewSideOption side, const Point& modelCentre)
{
    struct Turn {
        double aboutX;
        double aboutZ;
    };
    // Indexed by ViewSideOption, so side must lie in 0 to 6. Each later factor is multiplied on
    // the right and acts on the model first: the translation, then the z turn, then the x tilt.
    static constexpr Turn turns[] = {
        {-75, -30}, // reset: oblique from +X/-Y, 15 degrees above the ground
        {0, 0},     // top
        {180, 180}, // bottom
        {-90, 0},   // front
        {-90, 180}, // back
        {-90, 90},  // left
        {-90, -90}, // right
    };
    const Turn& turn = turns[side];
    Matrix4 m = identityMatrix();
    if (turn.aboutX != 0) m = multiply(m, rotationMatrix(turn.aboutX, 1, 0, 0));
    if (turn.aboutZ != 0) m = multiply(m, rotationMatrix(turn.aboutZ, 0, 0, 1));
    return multiply(m, translationMatrix(-modelCentre.x, -modelCentre.y, -modelCentre.z));
}

static void storeMatrix(ViewCamera& camera, const Matrix4& m)
{
    for (int i = 0; i < 16; ++i)
        camera.matrix[i] = static_cast<float>(m[i]);
}

static Matrix4 loadMatrix(const ViewCamera& camera)
{
    Matrix4 m{};
    for (int i = 0; i < 16; ++i)
        m[i] = camera.matrix[i];
    return m;
}

void applyPreset(ViewCamera& camera, ViewSideOption side, const Point& modelCentre)
{
    resetCamera(camera);
    storeMatrix(camera, presetMatrix(side, modelCentre));
}

OrthoBox orthoBox(const ViewCamera& camera, float sceneRadius)
{
    const double r = sceneRadius;
    const double panX = camera.panX;
    const double panY = camera.panY;
    const double zoom = camera.zoom;
    OrthoBox box;
    // With no pan or zoom, each edge lies r + 1000 from the centre. Each pan unit shifts both
    // edges by 50, and each zoom unit moves each edge 50 outward.
    box.left = -r - (panX + 20 + zoom) * 50;
    box.right = (20 - panX + zoom) * 50 + r;
    box.bottom = -r - (panY + 20 + zoom) * 50;
    box.top = (20 - panY + zoom) * 50 + r;
    // At zero zoom the near plane sits at -(2000 + r) and the far plane at 4r, so the whole scene
    // lies inside the depth range.
    box.nearPlane = (-40 - zoom) * 50 - r;
    box.farPlane = 4 * r;
    return box;
}

Viewport squareViewport(int width, int height)
{
    // 800 by 600 gives edge 800 and viewport (0, -100, 800, 800); the shorter side overflows
    // equally at both ends.
    const int edge = std::max(width, height);
    return {(width - edge) / 2, (height - edge) / 2, edge, edge};
}

Point pickPoint(int x, int y, int width, int height, float depth, const OrthoBox& box)
{
    const Viewport viewport = squareViewport(width, height);
    // Flips the widget's top-down y to GL's bottom-up window y.
    const double windowY = height - 1 - y;
    const double ndcX = 2.0 * (x - viewport.x) / viewport.width - 1;
    const double ndcY = 2.0 * (windowY - viewport.y) / viewport.height - 1;
    const double ndcZ = 2.0 * depth - 1;
    const double eyeX = (ndcX * (box.right - box.left) + box.right + box.left) / 2;
    const double eyeY = (ndcY * (box.top - box.bottom) + box.top + box.bottom) / 2;
    // Inverts orthoMatrix's depth row for a depth in [0, 1]. The +40 then undoes the model-view's
    // move of -40, and the +20 is the raise.
    const double eyeZ = -(ndcZ * (box.farPlane - box.nearPlane) + box.farPlane + box.nearPlane) / 2;
    return {static_cast<float>(eyeX), static_cast<float>(eyeY), static_cast<float>(eyeZ + 40 + 20)};
}

Point trackballPoint(int x, int y, int width, int height)
{
    // px and py run from -1 to 1 across the widget, with y pointing up.
    const auto px = static_cast<float>((2.0 * x - width) / width);
    const auto py = static_cast<float>((height - 2.0 * y) / height);
    const double d = std::sqrt(double(px) * px + double(py) * py);
    // z = cos(π/2·d) is 1 at the centre and 0 at distance 1 and beyond; the division below makes
    // the result a unit vector.
    const auto pz = static_cast<float>(std::cos(1.5707963267948966 * std::min(d, 1.0)));
    const double length = std::sqrt(double(px) * px + double(py) * py + double(pz) * pz);
    return {static_cast<float>(px / length), static_cast<float>(py / length),
            static_cast<float>(pz / length)};
}

void rotateCamera(ViewCamera& camera, const Point& from, const Point& to)
{
    const Point axis{from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z,
                     from.x * to.y - from.y * to.x};
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double dz = to.z - from.z;
    // The chord between the unit vectors times 180 gives the angle in degrees, so a chord of 0.5
    // turns by 90. Parallel vectors give a zero axis, which rotationMatrix treats as no turn.
    const double angle = std::sqrt(dx * dx + dy * dy + dz * dz) * 180.0;
    // The new rotation multiplies on the left, so it acts after the stored view, in eye space.
    storeMatrix(camera,
                multiply(rotationMatrix(angle, axis.x, axis.y, axis.z), loadMatrix(camera)));
}

void panCamera(ViewCamera& camera, int dx, int dy, int width, int height, float sceneRadius)
{
    // Dragging across the full widget width changes pan by sceneRadius/10 units, which is 5
    // sceneRadius in model units by orthoBox's factor of 50.
    camera.panX = static_cast<float>(camera.panX + double(dx) / width * sceneRadius / 10);
    camera.panY = static_cast<float>(camera.panY - double(dy) / height * sceneRadius / 10);
}

void zoomCamera(ViewCamera& camera, int wheelDelta, float sceneRadius)
{
    // Turning the other way drops the rest: it must not swallow part of the new direction.
    if ((camera.wheelRemainder > 0 && wheelDelta < 0) ||
        (camera.wheelRemainder < 0 && wheelDelta > 0))
        camera.wheelRemainder = 0;
    const int units = camera.wheelRemainder + wheelDelta;
    // From a remainder of 0, a delta of 200 gives 1 step and keeps 80. A following delta of -50
    // clears that, gives 0 steps and keeps -50.
    const int steps = units / 120; // truncated towards zero, so either way the rest is kept
    camera.wheelRemainder = units - steps * 120;
    // One notch changes zoom by sceneRadius/480, moving each box edge by about 0.1 sceneRadius. A
    // forward turn has positive steps and zooms in, because zoom decreases.
    const float d = static_cast<float>(steps) * sceneRadius / 480;
    if (steps > 0) {
        const double r = sceneRadius;
        // This is orthoBox's left-edge formula, tested against the box centre line.
        const bool leftEdgeLeftOfCentre =
            -r - (double(camera.panX) + 20 + double(camera.zoom)) * 50 < 0;
        // Without a pan to the left the centre-line rule alone would let the box shrink to
        // nothing and turn inside out (a mirrored picture); it must keep some width.
        const bool boxKeepsWidth = r + (20 + double(camera.zoom) - double(d)) * 50 > 0;
        if (!leftEdgeLeftOfCentre || !boxKeepsWidth) return;
    }
    camera.zoom -= d;
}
