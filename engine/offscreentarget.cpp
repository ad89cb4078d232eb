/*
 * Wraps an offscreen GL context, its surface and a single-sample framebuffer with depth, and sets
 * up the fixed orthographic sun view. create builds context, surface and framebuffer in that order
 * and tears everything down through release on any failure. begin and end bracket drawing, and
 * image reads the picture back. Each of these makes the context current only for its own work and
 * leaves it not current afterwards.
 */
#include "engine/offscreentarget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/glu.h>

#include <cmath>

OffscreenTarget::OffscreenTarget() = default;

OffscreenTarget::~OffscreenTarget()
{
    release();
}

void OffscreenTarget::release()
{
    // The framebuffer's GL objects belong to the context and go while it is current.
    if (framebuffer && context->makeCurrent(surface.get())) {
        framebuffer.reset();
        context->doneCurrent();
    }
    framebuffer.reset();
    context.reset();
    surface.reset();
}

bool OffscreenTarget::create(int edge)
{
    // Creating again replaces any earlier target.
    release();
    if (edge <= 0) return false;
    context = std::make_unique<QOpenGLContext>();
    context->setShareContext(QOpenGLContext::globalShareContext());
    if (!context->create()) {
        release();
        return false;
    }
    surface = std::make_unique<QOffscreenSurface>();
    // The surface takes the format the context actually got, so that the two fit together for
    // makeCurrent.
    surface->setFormat(context->format());
    surface->create();
    if (!surface->isValid() || !context->makeCurrent(surface.get())) {
        release();
        return false;
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    format.setTextureTarget(GL_TEXTURE_2D);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(0); // multisampling would blend ids along edges
    framebuffer = std::make_unique<QOpenGLFramebufferObject>(edge, edge, format);
    const bool valid = framebuffer->isValid();
    context->doneCurrent();
    if (!valid) {
        release();
        return false;
    }
    return true;
}

int OffscreenTarget::edge() const
{
    return framebuffer ? framebuffer->width() : 0;
}

bool OffscreenTarget::begin()
{
    if (!framebuffer || !context->makeCurrent(surface.get())) return false;
    if (framebuffer->bind()) return true;
    context->doneCurrent();
    return false;
}

void OffscreenTarget::end()
{
    // Only valid after begin returned true, since the framebuffer is used without a check.
    framebuffer->release();
    context->doneCurrent();
}

QImage OffscreenTarget::image()
{
    if (!framebuffer || !context->makeCurrent(surface.get())) return QImage();
    QImage picture = framebuffer->toImage();
    context->doneCurrent();
    return picture;
}

void loadViewFrom(const Point& direction, const DaruziziParameters& parameters)
{
    const double h = parameters.modelRadius;
    const double r = parameters.sceneRadius;
    const Point& c = parameters.modelCentre;
    // Looking straight down or up, z cannot be the up vector.
    const bool vertical = std::fabs(direction.x) < 1e-6f && std::fabs(direction.y) < 1e-6f;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A depth range from r to 3r, seen from an eye 2r out, spans the model centre plus or minus r.
    glOrtho(-h, h, -h, h, r, 3 * r);
    // gluLookAt multiplies onto the current projection matrix after the ortho box, which is why
    // the view transform ends up there.
    gluLookAt(c.x + 2 * r * direction.x, c.y + 2 * r * direction.y, c.z + 2 * r * direction.z, c.x,
              c.y, c.z, 0, vertical ? 1 : 0, vertical ? 0 : 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
