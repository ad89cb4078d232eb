#include "engine/itembufferrenderer.h"

#include <QFuture>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <GL/glu.h>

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
    const std::size_t count = std::min(store.size(), maxIds);
    for (std::size_t i = 0; i < count; ++i) {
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
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(1, 1, 1, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

// The orthographic window spans the analysed geometry as the sun sees it; the depth range
// from sceneRadius to three times it, in front of an eye two scene radii away, holds the
// whole scene. The view transform lives in the projection matrix.
void setSunProjection(const Point& sun, const DaruziziParameters& parameters)
{
    const double h = parameters.modelRadius;
    const double r = parameters.sceneRadius;
    const Point& c = parameters.modelCentre;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-h, h, -h, h, r, 3 * r);
    gluLookAt(c.x + 2 * r * sun.x, c.y + 2 * r * sun.y, c.z + 2 * r * sun.z, c.x, c.y, c.z, 0, 0,
              1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

ItemBufferRenderer::ItemBufferRenderer() = default;

ItemBufferRenderer::~ItemBufferRenderer()
{
    release();
}

void ItemBufferRenderer::release()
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

bool ItemBufferRenderer::create(int edge)
{
    release();
    if (edge <= 0) return false;
    context = std::make_unique<QOpenGLContext>();
    context->setShareContext(QOpenGLContext::globalShareContext());
    if (!context->create()) {
        release();
        return false;
    }
    surface = std::make_unique<QOffscreenSurface>();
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

RenderDataList ItemBufferRenderer::render(const SceneStore& store,
                                          const SunDirectionTable& sunDirections,
                                          const DaruziziParameters& parameters,
                                          const std::function<void(int)>& stepRendered)
{
    RenderDataList buffers;
    if (!framebuffer || !context->makeCurrent(surface.get())) return buffers;
    const int edge = framebuffer->width();
    const int steps = std::clamp(parameters.sampleCount, 0, int(sunDirections.size()));
    buffers.resize(std::size_t(steps));

    // Compacting one picture overlaps with drawing the next; two pictures take turns.
    QThreadPool compactor;
    compactor.setMaxThreadCount(1);
    QFuture<void> compacting;
    QImage pictures[2] = {QImage(edge, edge, QImage::Format_ARGB32),
                          QImage(edge, edge, QImage::Format_ARGB32)};

    framebuffer->bind();
    setIdDrawingState();
    const GLuint idList = compileIdList(store);
    for (int step = 0; step < steps; ++step) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(0, 0, edge, edge);
        setSunProjection(sunDirections[std::size_t(step)], parameters);
        glCallList(idList);

        RenderData& data = buffers[std::size_t(step)];
        glGetIntegerv(GL_VIEWPORT, data.viewport);
        glGetDoublev(GL_MODELVIEW_MATRIX, data.modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, data.projection);
        // BGRA as 8_8_8_8_REV is 0xAARRGGBB in a native word: QImage's ARGB32 on any host.
        QImage& picture = pictures[step % 2];
        glReadPixels(0, 0, edge, edge, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, picture.bits());
        compacting.waitForFinished();
        // GL delivers the bottom row first.
        compacting = QtConcurrent::run(&compactor, [&data, &picture] {
            data.image = ItemBuffer::fromImage(picture.mirrored());
        });
        if (stepRendered) stepRendered(step + 1);
    }
    compacting.waitForFinished();
    glDeleteLists(idList, 1);
    framebuffer->release();
    context->doneCurrent();
    return buffers;
}

QImage ItemBufferRenderer::framebufferImage()
{
    if (!framebuffer || !context->makeCurrent(surface.get())) return QImage();
    QImage image = framebuffer->toImage();
    context->doneCurrent();
    return image;
}
