// Renders the item buffers of a generated district for a whole standard day and reports the
// time per buffer, the compact storage against full pictures and the peak memory.
// Usage: bench_itembuffers [steps [edge]]; run under X (xvfb-run on a server).

#include "engine/itembufferrenderer.h"
#include "engine/visiblemarking.h"
#include "model/units.h"
#include "sun/sundirections.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

void addQuad(SceneStore& store, bool analysed, const Point& a, const Point& b, const Point& c,
             const Point& d)
{
    for (const auto& [p, q, r] : {std::make_tuple(a, b, c), std::make_tuple(a, c, d)}) {
        const int index = int(store.size());
        store.emplace_back(index, index, analysed, p, q, r);
    }
}

Point metres(float x, float y, float z)
{
    return Point(x * inchesPerMetre, y * inchesPerMetre, z * inchesPerMetre);
}

// A vertical wall from (x0, y0) to (x1, y1), cut into panels of about 3 m like a modelled
// facade with one face per storey and bay.
void addWall(SceneStore& store, float x0, float y0, float x1, float y1, float height)
{
    const int bays = std::max(1, int(std::hypot(x1 - x0, y1 - y0) / 3));
    const int storeys = std::max(1, int(height / 3));
    for (int bay = 0; bay < bays; ++bay)
        for (int storey = 0; storey < storeys; ++storey) {
            const float s0 = float(bay) / float(bays), s1 = float(bay + 1) / float(bays);
            const float z0 = height * float(storey) / float(storeys);
            const float z1 = height * float(storey + 1) / float(storeys);
            const auto at = [&](float s, float z) {
                return metres(x0 + (x1 - x0) * s, y0 + (y1 - y0) * s, z);
            };
            addQuad(store, true, at(s0, z0), at(s1, z0), at(s1, z1), at(s0, z1));
        }
}

// Forty box buildings of varied size on an 8 x 5 plan, analysed on their walls, standing on
// a 600 m square ground of 100 x 100 squares that only casts shadows.
SceneStore district()
{
    SceneStore store;
    for (int i = 0; i < 40; ++i) {
        const float width = 15.0f + float((i * 7) % 11) * 2;
        const float depth = 10.0f + float((i * 5) % 7) * 3;
        const float height = 18.0f + float((i * 13) % 10) * 8;
        const float x = -175.0f + float(i % 8) * 50;
        const float y = -120.0f + float(i / 8) * 60;
        addWall(store, x, y, x + width, y, height);
        addWall(store, x + width, y, x + width, y + depth, height);
        addWall(store, x + width, y + depth, x, y + depth, height);
        addWall(store, x, y + depth, x, y, height);
        addQuad(store, false, metres(x, y, height), metres(x + width, y, height),
                metres(x + width, y + depth, height), metres(x, y + depth, height));
    }
    constexpr int cells = 100;
    constexpr float side = 600;
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            const float x0 = -side / 2 + side * float(column) / cells, x1 = x0 + side / cells;
            const float y0 = -side / 2 + side * float(row) / cells, y1 = y0 + side / cells;
            addQuad(store, false, metres(x0, y0, 0), metres(x1, y0, 0), metres(x1, y1, 0),
                    metres(x0, y1, 0));
        }
    return store;
}

// Centre and radius of the analysed geometry's bounding box, and the radius of the whole
// scene around that centre.
void setExtent(const SceneStore& store, DaruziziParameters& parameters)
{
    Point low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (const SceneTriangle& triangle : store)
        if (triangle.analysed)
            for (const Point* p : {&triangle.corner0, &triangle.corner1, &triangle.corner2}) {
                low = Point(std::min(low.x, p->x), std::min(low.y, p->y), std::min(low.z, p->z));
                high =
                    Point(std::max(high.x, p->x), std::max(high.y, p->y), std::max(high.z, p->z));
            }
    const Point centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    const auto distance = [&centre](const Point& p) {
        return std::hypot(p.x - centre.x, p.y - centre.y, p.z - centre.z);
    };
    float model = 0, scene = 0;
    for (const SceneTriangle& triangle : store)
        for (const Point* p : {&triangle.corner0, &triangle.corner1, &triangle.corner2}) {
            scene = std::max(scene, distance(*p));
            if (triangle.analysed) model = std::max(model, distance(*p));
        }
    parameters.modelCentre = centre;
    parameters.modelRadius = model;
    parameters.sceneRadius = scene;
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024; // kilobytes on Linux
}

// User and system time of all the process's threads, the renderer's own included: a figure
// that a busy machine disturbs less than the elapsed time.
double processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 480;
    const int edge = argc > 2 ? std::atoi(argv[2]) : 1500;

    const SceneStore store = district();
    DaruziziParameters parameters;
    setExtent(store, parameters);
    parameters.sampleCount = steps;
    parameters.itemBufferEdge = edge;
    SunDirectionTable sun;
    // The great-cold day at 40 degrees north, 8:00 to 16:00.
    buildSunDirections(sun, 40 * M_PI / 180, 2, steps, 8, 16);

    ItemBufferRenderer renderer;
    if (!renderer.create(edge)) {
        std::fprintf(stderr, "no OpenGL context or framebuffer of %d pixels\n", edge);
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const double processorBefore = processorMs();
    RenderDataList buffers = renderer.render(store, sun, parameters);
    const double renderMs = double(timer.nsecsElapsed()) / 1e6;
    const double renderProcessorMs = processorMs() - processorBefore;

    timer.restart();
    constexpr int readBacks = 20;
    for (int i = 0; i < readBacks; ++i)
        renderer.framebufferImage();
    const double toImageMs = double(timer.nsecsElapsed()) / 1e6 / readBacks;

    // The last step's picture, as the renderer read it, compacted again.
    const QImage picture = buffers.empty() ? QImage() : buffers.back().image.toImage();
    timer.restart();
    for (int i = 0; i < readBacks; ++i)
        ItemBuffer::fromImage(picture);
    const double compactMs = double(timer.nsecsElapsed()) / 1e6 / readBacks;

    SceneStore marked = store;
    timer.restart();
    markVisibleTriangles(marked, buffers);
    const double markMs = double(timer.nsecsElapsed()) / 1e6;
    const auto visible = std::count_if(marked.begin(), marked.end(),
                                       [](const SceneTriangle& t) { return t.visible; });

    std::size_t compactBytes = 0;
    for (const RenderData& data : buffers)
        compactBytes += data.image.storageBytes();
    const double fullBytes = double(buffers.size()) * edge * edge * 4;

    std::printf("scene: %zu triangles, %lld seen by the sun\n", store.size(),
                static_cast<long long>(visible));
    std::printf("buffers: %zu of %d x %d\n", buffers.size(), edge, edge);
    const double count = double(std::max<std::size_t>(1, buffers.size()));
    std::printf("render: %.1f ms per buffer (clear, draw, read back, compact), %.1f s in all\n",
                renderMs / count, renderMs / 1000);
    std::printf("render processor time: %.1f ms per buffer\n", renderProcessorMs / count);
    std::printf("Qt's framebuffer toImage alone: %.1f ms per call\n", toImageMs);
    std::printf("compaction of one picture: %.1f ms\n", compactMs);
    std::printf("visible marking: %.1f ms for all buffers\n", markMs);
    std::printf("storage: %.1f MiB compact against %.1f MiB as full pictures (%.1f%%)\n",
                double(compactBytes) / 1048576, fullBytes / 1048576,
                100 * double(compactBytes) / std::max(1.0, fullBytes));
    std::printf("peak resident memory: %.1f MiB\n", peakResidentMiB());
    return 0;
}
