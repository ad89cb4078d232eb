#include "viewer/resultimage.h"

#include "viewer/colourscheme.h"
#include "viewer/resultlists.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/glu.h>

#include <cmath>

namespace
{

// Restores whatever context was current (a viewer's, say) when the render is done.
class CurrentContextGuard
{
public:
    CurrentContextGuard()
        : context(QOpenGLContext::currentContext()),
          surface(context != nullptr ? context->surface() : nullptr)
    {
    }
    ~CurrentContextGuard()
    {
        if (context != nullptr && surface != nullptr) context->makeCurrent(surface);
    }
    CurrentContextGuard(const CurrentContextGuard&) = delete;
    CurrentContextGuard& operator=(const CurrentContextGuard&) = delete;

private:
    QOpenGLContext* context;
    QSurface* surface;
};

void drawFromDirection(const ResultGeometry& geometry, const DaruziziParameters& parameters,
                       const Point& eyeDirection, int edge)
{
    const float r = parameters.modelRadius;
    const float d = parameters.sceneRadius;
    const Point& c = parameters.modelCentre;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    glViewport(0, 0, edge, edge);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-r, r, -r, r, d, 3.0 * double(d));
    const float eyeX = d * eyeDirection.x * 2 + c.x;
    const float eyeY = d * eyeDirection.y * 2 + c.y;
    const float eyeZ = d * eyeDirection.z * 2 + c.z;
    // Looking straight down or up, z cannot be the up vector; north is up then.
    const bool vertical = std::fabs(eyeDirection.x) < 1e-6f && std::fabs(eyeDirection.y) < 1e-6f;
    gluLookAt(eyeX, eyeY, eyeZ, c.x, c.y, c.z, 0, vertical ? 1 : 0, vertical ? 0 : 1);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    drawResultFaces(geometry, colourTableFor(parameters.colourSchemeFlag));
    if (parameters.outlineFlag == 1) drawResultEdges(geometry);
    glFlush();
}

} // namespace

QImage renderResultImage(const ResultGeometry& geometry, const DaruziziParameters& parameters,
                         const Point& eyeDirection)
{
    const int edge = parameters.itemBufferEdge;
    if (edge <= 0) return {};
    CurrentContextGuard restoreAfterwards;

    QOpenGLContext context;
    context.setShareContext(QOpenGLContext::globalShareContext());
    if (!context.create()) return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) return {};

    QImage image;
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        format.setTextureTarget(GL_TEXTURE_2D);
        format.setInternalTextureFormat(GL_RGBA8);
        QOpenGLFramebufferObject buffer(edge, edge, format);
        if (buffer.isValid() && buffer.bind()) {
            drawFromDirection(geometry, parameters, eyeDirection, edge);
            buffer.release();
            image = buffer.toImage();
        }
    }
    context.doneCurrent();
    return image;
}
