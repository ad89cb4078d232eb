#pragma once

#include "model/point.h"
#include "viewer/viewoptions.h"

#include <array>

using Matrix4 = std::array<double, 16>; // column-major, as OpenGL keeps matrices

// The viewer's camera: a stored model-view matrix plus pan and zoom of the orthographic box.
struct ViewCamera {
    std::array<float, 16> matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float panX = 0; // box units; one unit moves the view by 50 model units
    float panY = 0;
    float zoom = 0;         // widening of the box; negative zooms in
    int wheelRemainder = 0; // wheel units short of a whole notch, kept for the next event
};

struct OrthoBox {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
    double nearPlane = 0;
    double farPlane = 0;
};

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

Matrix4 identityMatrix();
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
// The matrices glRotated, glTranslated and glOrtho multiply onto the stack.
Matrix4 rotationMatrix(double angleDegrees, double x, double y, double z);
Matrix4 translationMatrix(double x, double y, double z);
Matrix4 orthoMatrix(const OrthoBox& box);

void resetCamera(ViewCamera& camera);
// Identity, the preset's rotations, then the translation of the model centre to the origin.
Matrix4 presetMatrix(ViewSideOption side, const Point& modelCentre);
// Resets pan and zoom and loads the preset's matrix.
void applyPreset(ViewCamera& camera, ViewSideOption side, const Point& modelCentre);

OrthoBox orthoBox(const ViewCamera& camera, float sceneRadius);
// A square viewport centred on the widget that overflows its shorter side.
Viewport squareViewport(int width, int height);

// The point under widget pixel (x, y) at the given depth, in the frame the side pick uses: the
// last paint's box as projection and a model-view that moves by (0, 0, -40); raised by 20 in z.
Point pickPoint(int x, int y, int width, int height, float depth, const OrthoBox& box);

// Widget position to a unit vector on the front hemisphere of the trackball.
Point trackballPoint(int x, int y, int width, int height);
// Turns the view, in eye space, by the step from trackball vector `from` to `to`.
void rotateCamera(ViewCamera& camera, const Point& from, const Point& to);
void panCamera(ViewCamera& camera, int dx, int dy, int width, int height, float sceneRadius);
// Wheel zoom by whole notches of 120; smaller deltas (touchpads) add up until they make a
// notch, and a turn the other way starts afresh. Zooming in stops once the box's left edge no
// longer lies left of the model centre line, or when the step would leave the box no width.
void zoomCamera(ViewCamera& camera, int wheelDelta, float sceneRadius);
