#pragma once

#include "engine/offscreentarget.h"
#include "engine/renderdata.h"
#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "sun/sundirections.h"

#include <QImage>

#include <functional>

// Draws the scene as the sun sees it, once per time step, into an offscreen framebuffer, each
// triangle filled with a colour that encodes its index, and keeps every picture as a compact
// ItemBuffer. Create and use it on the GUI thread: offscreen surfaces live there.
class ItemBufferRenderer
{
public:
    // An edge x edge framebuffer; false when no context or framebuffer of that size can be made.
    bool create(int edge) { return target.create(edge); }

    // One buffer per time step, in step order. Steps beyond the direction table have no
    // direction and are not drawn, so the list is never longer than the table.
    // stepRendered receives the number of buffers done after each one.
    RenderDataList render(const SceneStore& store, const SunDirectionTable& sunDirections,
                          const DaruziziParameters& parameters,
                          const std::function<void(int)>& stepRendered = {});

    // For the tests and the benchmarks only: Qt's own readback of the last step drawn, against
    // which the renderer's faster one is checked and timed.
    QImage framebufferImage() { return target.image(); }

private:
    OffscreenTarget target;
};
