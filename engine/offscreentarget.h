#pragma once

#include "model/daruziziparameters.h"
#include "model/point.h"

#include <QImage>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// An edge x edge framebuffer with a depth buffer, in an offscreen context of its own that
// shares with the application's global share context when there is one, so that lists compiled
// here serve the viewer too. Without multisampling every pixel holds exactly one triangle's
// colour, which the item buffers read as ids. Create and use it on the GUI thread: offscreen
// surfaces live there.
class OffscreenTarget
{
public:
    OffscreenTarget();
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when no context or framebuffer of that size can be made.
    bool create(int edge);
    int edge() const;

    // Makes the context current and binds the framebuffer for drawing; false when it cannot.
    bool begin();
    void end();

    // The framebuffer's picture as Qt reads it back, top row first.
    QImage image();

private:
    void release();

    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};

// Loads the orthographic view of the analysed geometry from `direction` (a unit vector from
// the model centre towards the eye), z up, or north up when looking straight down or up: the
// window spans +-modelRadius and the depth range from sceneRadius to three times it, in front
// of an eye two scene radii away, holds the whole scene. The view transform lives in the
// projection matrix; the model-view matrix is the identity.
void loadViewFrom(const Point& direction, const DaruziziParameters& parameters);
