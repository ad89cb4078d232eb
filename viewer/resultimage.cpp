/*
 * Renders the result into an offscreen square target whose edge is parameters.itemBufferEdge and
 * returns its image. Geometry is drawn straight from ResultGeometry with the chosen colour table
 * and optional edges. The guard puts back whichever context was current before, so a viewer's GL
 * state stays bound to its own context after an export.
 */
#include "viewer/resultimage.h"

#include "engine/offscreentarget.h"
#include "viewer/colourscheme.h"
#include "viewer/resultlists.h"

#include <QOpenGLContext>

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
        // If no context was current before the render, none is made current afterwards.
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
    // The picture always has a black clear colour and no lighting, whatever the viewer's
    // background flag says.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_FLAT);
    // The viewport covers the whole square target, with edge as both width and height.
    glViewport(0, 0, edge, edge);
    loadViewFrom(eyeDirection, parameters);
    drawResultFaces(geometry, colourTableFor(parameters.colourSchemeFlag));
    if (parameters.outlineFlag == 1) drawResultEdges(geometry);
    glFlush();
}

} // namespace

QImage renderResultImage(const ResultGeometry& geometry, const DaruziziParameters& parameters,
                         const Point& eyeDirection)
{
    CurrentContextGuard restoreAfterwards;
    OffscreenTarget target;
    // A target that cannot be created or bound gives a null QImage, which writeResultPicture turns
    // into an error.
    if (!target.create(parameters.itemBufferEdge) || !target.begin()) return {};
    drawFromDirection(geometry, parameters, eyeDirection, target.edge());
    target.end();
    return target.image();
}
