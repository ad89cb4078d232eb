#pragma once

#include "engine/renderdata.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "sun/sundirections.h"

#include <QImage>

#include <functional>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// Draws the scene as the sun sees it, once per time step, into an offscreen framebuffer, each
// triangle filled with a colour that encodes its index, and keeps every picture as a compact
// ItemBuffer. Create and use it on the GUI thread: offscreen surfaces live there.
class ItemBufferRenderer
{
public:
    ItemBufferRenderer();
    ~ItemBufferRenderer();
    ItemBufferRenderer(const ItemBufferRenderer&) = delete;
    ItemBufferRenderer& operator=(const ItemBufferRenderer&) = delete;

    // An edge x edge framebuffer in a context that shares with the application's global share
    // context, when there is one, so that the viewer can use lists compiled here.
    // False when no context or framebuffer of that size can be made.
    bool create(int edge);

    // One buffer per time step, in step order. Steps beyond the direction table have no
    // direction and are not drawn, so the list is never longer than the table.
    // stepRendered receives the number of buffers done after each one.
    RenderDataList render(const SceneStore& store, const SunDirectionTable& sunDirections,
                          const DaruziziParameters& parameters,
                          const std::function<void(int)>& stepRendered = {});

    // The framebuffer's picture as Qt reads it back, top row first: the last step drawn.
    QImage framebufferImage();

private:
    void release();

    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};
