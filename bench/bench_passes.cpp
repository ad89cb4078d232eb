// Times the two worker passes, refinement and banding on a synthetic block of buildings with
// CPU-rasterised item buffers, and shadow rays alone, through the whole scene and through
// per-step grids. Usage: bench_passes [steps] [buffer edge]
#include "engine/banding.h"
#include "engine/counting.h"
#include "engine/refinement.h"
#include "engine/shadowgrid.h"
#include "engine/workerpass.h"
#include "model/units.h"

#include "itembufferfixture.h"
#include "latticemesh.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

// Progress sink that discards every report, so the timed passes print nothing of their own.
class SilentProgress : public Progress
{
public:
    void stage(const QString&, const QString&, int) override {}
    void advance(int) override {}
    void message(const QString&, const QString&) override {}
};

// Two triangles a, b, c and a, c, d sharing face, each indexed by its position in the store, with
// every point it holds marked for the exact test.
void addQuad(SceneStore& store, int face, bool analysed, const Point& a, const Point& b,
             const Point& c, const Point& d)
{
    for (const auto& corners : {std::array<Point, 3>{a, b, c}, std::array<Point, 3>{a, c, d}}) {
        const int index = int(store.size());
        store.emplace_back(face, index, analysed, corners[0], corners[1], corners[2]);
        for (Point& p : store.back().points)
            p.exactTest = true;
    }
}

// Analysed ground of 200 x 200 m (in inches at 40 per metre) among 4 x 4 blocks 30 m high.
SceneStore district()
{
    SceneStore store;
    // Half side of the ground: 4000 inches is 100 m, so the ground spans 200 m; it is the only
    // analysed geometry.
    const float s = 4000;
    addQuad(store, 0, true, Point(-s, -s, 0), Point(s, -s, 0), Point(s, s, 0), Point(-s, s, 0));
    // Each block's four walls and roof share one face index, raised only after the roof; the
    // ground is face 0.
    int face = 1;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Blocks start at -3000, -1200, 600 and 2400 inches on each axis, each 800 inches (20
            // m) square and 1200 (30 m) high, all inside the ground.
            const float x = -3000 + 1800.0f * float(i);
            const float y = -3000 + 1800.0f * float(j);
            const float w = 800;
            const float h = 1200;
            const Point b[4] = {Point(x, y, 0), Point(x + w, y, 0), Point(x + w, y + w, 0),
                                Point(x, y + w, 0)};
            for (int k = 0; k < 4; ++k) {
                const Point& p = b[k];
                const Point& q = b[(k + 1) % 4];
                addQuad(store, face, false, p, q, Point(q.x, q.y, h), Point(p.x, p.y, h));
            }
            addQuad(store, face++, false, Point(x, y, h), Point(x + w, y, h),
                    Point(x + w, y + w, h), Point(x, y + w, h));
        }
    for (SceneTriangle& triangle : store) {
        triangle.visible = true;
        // Every triangle is marked visible; only the analysed ground is given sample points by the
        // fixture.
        if (triangle.analysed) fixture::latticeMesh(triangle, 160);
    }
    return store;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Defaults are 120 steps and buffers of 1000 pixels.
    const int steps = argc > 1 ? std::atoi(argv[1]) : 120;
    const int edge = argc > 2 ? std::atoi(argv[2]) : 1000;
    SceneStore store = district();
    DaruziziParameters parameters;
    parameters.sampleCount = steps;
    parameters.minIncidenceCos = std::cos(89 * degreePi / 180);
    SunDirectionTable sun;
    RenderDataList buffers;
    for (int k = 0; k < steps; ++k) {
        // Azimuth sweeps from -45 degrees towards 45 as k runs to steps - 1, and elevation rises
        // from 20 degrees to 30 at k = steps / 2 and falls back; with 120 steps, k 60 gives
        // azimuth 0 and the vector (0, -cos 30°, sin 30°).
        const double azimuth = (-45 + 90.0 * k / steps) * M_PI / 180;
        const double elevation = (20 + 10 * std::sin(M_PI * k / steps)) * M_PI / 180;
        sun.emplace_back(float(-std::sin(azimuth) * std::cos(elevation)),
                         float(-std::cos(azimuth) * std::cos(elevation)),
                         float(std::sin(elevation)));
        // One CPU-rasterised item buffer per sun vector, so buffers and sun stay index-aligned.
        buffers.push_back(
            fixture::rasterisedBuffer(store, sun.back(), Point(0, 0, 600), 5700, 8000, edge));
    }
    long long points = 0;
    for (const SceneTriangle& triangle : store)
        points += (long long)triangle.points.size();
    std::printf("%lld sample points, %d steps, buffers %d px, %d cores\n", points, steps, edge,
                QThread::idealThreadCount());

    SilentProgress progress;
    // Each worker count runs the whole sequence on a fresh copy, since counting, refinement and
    // banding change the triangles; clock.restart returns the time of the stage just ended.
    for (const int workers : {1, 2}) {
        SceneStore copy = store;
        QElapsedTimer clock;
        clock.start();
        const OcclusionScene occluders(copy);
        const qint64 occlusionScene = clock.restart();
        // Stages run in this order: pass 0, count 0, refinement of mixed sub-triangles, pass 1,
        // count 1, banding, so the second pass works on the refined meshes.
        const PassStatistics first =
            runWorkerPass(0, copy, parameters, buffers, sun, occluders, workers, progress, 25, 70);
        const qint64 firstPass = clock.restart();
        countDaruzizi(copy, 0);
        refineMixedSubTriangles(copy, parameters);
        const qint64 refinement = clock.restart();
        const PassStatistics second =
            runWorkerPass(1, copy, parameters, buffers, sun, occluders, workers, progress, 75, 95);
        const qint64 secondPass = clock.restart();
        countDaruzizi(copy, 1);
        cutIntoBands(copy, parameters);
        const qint64 banding = clock.restart();
        std::printf("%d worker(s): occlusion scene %lld ms, pass 1 %lld ms (%lld evaluations, "
                    "%lld exact), count+refine %lld ms, pass 2 %lld ms (%lld evaluations, %lld "
                    "exact), count+banding %lld ms\n",
                    workers, (long long)occlusionScene, (long long)firstPass,
                    first.pointEvaluations, first.exactTests, (long long)refinement,
                    (long long)secondPass, second.pointEvaluations, second.exactTests,
                    (long long)banding);
    }

    // Whole-scene shadow rays alone, on one thread: every sample point towards every sun.
    const OcclusionScene occluders(store);
    long long rays = 0;
    long long shaded = 0;
    QElapsedTimer clock;
    clock.start();
    // Only every eighth sun, so 120 steps give 15 directions per point; a non-negative
    // shadingTriangle result counts as shaded, and the point's own face index is passed along.
    for (const SceneTriangle& triangle : store)
        for (const Point& p : triangle.points)
            for (std::size_t k = 0; k < sun.size(); k += 8, ++rays)
                shaded += occluders.shadingTriangle(p, triangle.faceIndex, sun[k]) >= 0;
    // At least 1 ms so the rate never divides by zero; rays per millisecond over 1000 is millions
    // per second, e.g. 3,000,000 rays in 1500 ms give 2.00 M/s.
    const qint64 rayTime = std::max<qint64>(clock.elapsed(), 1);
    std::printf("shadow rays against the whole scene: %lld in %lld ms on one thread, %.2f M/s "
                "(%lld shaded)\n",
                rays, (long long)rayTime, double(rays) / double(rayTime) / 1000.0, shaded);

    // The same rays sun by sun through the ray engine's per-step grids, their building included.
    long long gridShaded = 0;
    clock.restart();
    // Same eighth-sun sampling, so the ray count equals the whole-scene figure and gridShaded can
    // be set beside shaded; each grid's construction falls inside the timing.
    for (std::size_t k = 0; k < sun.size(); k += 8) {
        const ShadowGrid grid(store, occluders, sun[k]);
        for (const SceneTriangle& triangle : store)
            for (const Point& p : triangle.points)
                gridShaded += grid.shadingTriangle(p, triangle.faceIndex) >= 0;
    }
    const qint64 gridTime = std::max<qint64>(clock.elapsed(), 1);
    std::printf("shadow rays through per-step grids: %lld in %lld ms on one thread, %.2f M/s "
                "(%lld shaded)\n",
                rays, (long long)gridTime, double(rays) / double(gridTime) / 1000.0, gridShaded);
    return 0;
}
