/*
 * Draws the scene once per time step from the sun's direction, with every triangle coloured by its
 * store index. Each picture is read back and compacted into an ItemBuffer on one background thread
 * while the next step is drawn. The geometry is compiled once into a display list, and each step
 * also records the viewport and matrices it used.
 */
#include "engine/itembufferrenderer.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

namespace
{

// Indices the 24-bit colour can tell apart from the background.
constexpr std::size_t maxIds = ItemBuffer::background;

GLuint compileIdList(const SceneStore& store)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    // Capping at maxIds keeps every index below the white background value.
    const std::size_t count = std::min(store.size(), maxIds);
    for (std::size_t i = 0; i < count; ++i) {
        // Index i becomes the colour whose red, green and blue are its high, middle and low bytes;
        // index 0x010203 is drawn as (1, 2, 3).
        glColor3ub(GLubyte(i >> 16), GLubyte(i >> 8), GLubyte(i));
        const SceneTriangle& triangle = store[i];
        for (const Point* corner : {&triangle.corner0, &triangle.corner1, &triangle.corner2})
            glVertex3d(corner->x, corner->y, corner->z);
    }
    glEnd();
    glEndList();
    return list;
}

// Every pixel must hold exactly one triangle's colour or the background.
void setIdDrawingState()
{
    for (const GLenum capability : {GL_LIGHTING, GL_BLEND, GL_DITHER, GL_MULTISAMPLE, GL_TEXTURE_2D,
                                    GL_POLYGON_SMOOTH, GL_CULL_FACE, GL_FOG})
        glDisable(capability);
    glShadeModel(GL_FLAT);
    // Depth testing leaves the nearest triangle's colour in each pixel.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Clearing to white gives 0xFFFFFF in the low 24 bits, which is ItemBuffer::background.
    glClearColor(1, 1, 1, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

} // namespace

RenderDataList ItemBufferRenderer::render(const SceneStore& store,
                                          const SunDirectionTable& sunDirections,
                                          const DaruziziParameters& parameters,
                                          const std::function<void(int)>& stepRendered)
{
    RenderDataList buffers;
    if (!target.begin()) return buffers;
    const int edge = target.edge();
    const int steps = std::clamp(parameters.sampleCount, 0, int(sunDirections.size()));
    buffers.resize(std::size_t(steps));

    // Compacting one picture overlaps with drawing the next; two pictures take turns.
    QThreadPool compactor;
    compactor.setMaxThreadCount(1);
    QFuture<void> compacting;
    QImage pictures[2] = {QImage(edge, edge, QImage::Format_ARGB32),
                          QImage(edge, edge, QImage::Format_ARGB32)};

    setIdDrawingState();
    const GLuint idList = compileIdList(store);
    for (int step = 0; step < steps; ++step) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(0, 0, edge, edge);
        loadViewFrom(sunDirections[std::size_t(step)], parameters);
        glCallList(idList);

        RenderData& data = buffers[std::size_t(step)];
        glGetIntegerv(GL_VIEWPORT, data.viewport);
        glGetDoublev(GL_MODELVIEW_MATRIX, data.modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, data.projection);
        // BGRA as 8_8_8_8_REV is 0xAARRGGBB in a native word: QImage's ARGB32 on any host.
        QImage& picture = pictures[step % 2];
        glReadPixels(0, 0, edge, edge, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, picture.bits());
        // The previous compaction reads the other picture, so reading into this one did not
        // disturb it. Waiting here keeps at most one compaction running before this picture is
        // handed over.
        compacting.waitForFinished();
        // GL delivers the bottom row first.
        compacting = QtConcurrent::run(&compactor, [&data, &picture] {
            data.image = ItemBuffer::fromImage(picture.mirrored());
        });
        if (stepRendered) stepRendered(step + 1);
    }
    compacting.waitForFinished();
    glDeleteLists(idList, 1);
    target.end();
    return buffers;
}
