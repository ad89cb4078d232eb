#include "engine/workerpass.h"

#include "engine/pointops.h"
#include "engine/shadowgrid.h"
#include "engine/visibility.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

namespace
{

bool usesBuffers(const DaruziziParameters& parameters)
{
    return parameters.engine == CalculationEngine::itemBuffer;
}

// A table shorter than the step count must not be read past its end.
int stepsAvailable(const DaruziziParameters& parameters, const RenderDataList& buffers,
                   const SunDirectionTable& sunDirections)
{
    std::size_t steps = std::min({std::size_t(std::max(parameters.sampleCount, 0)),
                                  sunDirections.size(), std::size_t(Point::maxSteps)});
    if (usesBuffers(parameters)) steps = std::min(steps, buffers.size());
    return int(steps);
}

// Posts progress values in order and only when the whole-number value moves on, whichever
// worker finishes a step.
class StepProgress
{
public:
    StepProgress(Progress& target, int steps, int first, int last)
        : progress(target), stepCount(steps), firstValue(first), lastValue(last), postedValue(first)
    {
    }

    void stepFinished()
    {
        const long long done = ++finishedSteps;
        const int value = firstValue + int((lastValue - firstValue) * done / stepCount);
        std::lock_guard<std::mutex> lock(postMutex);
        const bool movedOn = lastValue >= firstValue ? value > postedValue : value < postedValue;
        if (!movedOn) return;
        postedValue = value;
        progress.advance(value);
    }

private:
    Progress& progress;
    const int stepCount;
    const int firstValue;
    const int lastValue;
    std::atomic<int> finishedSteps{0};
    std::mutex postMutex;
    int postedValue;
};

// Either side of a triangle may face the sun; it is skipped only when the sun grazes it.
bool sunGrazes(const Point& normal, const Point& sunDirection, const DaruziziParameters& parameters)
{
    return std::fabs(cosAngle(normal, sunDirection)) < parameters.minIncidenceCos;
}

// The distinct vertices of the triangle's sub-triangles tagged `pass`.
void passVertices(const SceneTriangle& triangle, int pass, std::vector<int>& vertices,
                  std::vector<unsigned char>& listed)
{
    vertices.clear();
    listed.assign(triangle.points.size(), 0);
    for (const SubTriangle& sub : triangle.subTriangles) {
        if (sub.pass != pass) continue;
        for (const int vertex : {sub.a, sub.b, sub.c})
            if (!listed[std::size_t(vertex)]) {
                listed[std::size_t(vertex)] = 1;
                vertices.push_back(vertex);
            }
    }
}

// The item-buffer engine: step by step, each step's buffer settling what it can.
PassStatistics bufferWorker(int worker, int workerCount, int steps, int pass, SceneStore& store,
                            const DaruziziParameters& parameters, const RenderDataList& buffers,
                            const SunDirectionTable& sunDirections, const OcclusionScene& occluders,
                            const std::function<void()>& stepFinished)
{
    PassStatistics statistics;
    const std::size_t triangleCount = store.size();
    std::vector<unsigned char> shown(triangleCount); // triangles the step's buffer shows
    std::vector<int> vertices;
    std::vector<unsigned char> listed;
    for (int k = worker; k < steps; k += workerCount) {
        const RenderData& buffer = buffers[std::size_t(k)];
        // The rays the pixels leave open go through the step's own grid, as the ray engine's do.
        const Point& direction = sunDirections[std::size_t(k)];
        std::optional<ShadowGrid> grid;
        if (direction.z > 0) grid.emplace(store, occluders, direction);
        const SunView sun{k, direction, &buffer, &occluders, grid ? &*grid : nullptr};
        std::fill(shown.begin(), shown.end(), 0);
        buffer.image.forEachShownId([&](std::uint32_t id) {
            if (id != ItemBuffer::background && id < triangleCount) shown[id] = 1;
        });
        for (std::size_t e = 0; e < triangleCount; ++e) {
            SceneTriangle& triangle = store[e];
            if (!triangle.analysed || !triangle.visible) continue;
            // A triangle the buffer does not show is hidden where it covers pixel centres; a
            // point at the outline of what hides it, or on a sliver, may be in the sun all the
            // same.
            ProjectedTriangle projected(triangle, buffer);
            if (!shown[e] && hiddenAllOver(projected, store)) continue;
            const Point normal = unitNormal(triangle.corner0, triangle.corner1, triangle.corner2);
            if (sunGrazes(normal, sun.direction, parameters)) continue;
            passVertices(triangle, pass, vertices, listed);
            if (!shown[e]) keepPointsThatMaySeeTheSun(projected, store, vertices);
            for (const int vertex : vertices) {
                int evaluatedStep = -1;
                if (evaluatePoint(triangle.points[std::size_t(vertex)], evaluatedStep, triangle,
                                  sun, store, statistics.exactTests, &projected) != 0)
                    ++statistics.pointEvaluations;
            }
        }
        stepFinished();
    }
    return statistics;
}

// The ray engine: this worker's steps in blocks, each point taken once per block for all of
// its steps, so that the points stream through the cache once per block, not once per step.
PassStatistics rayWorker(int worker, int workerCount, int steps, int pass, SceneStore& store,
                         const DaruziziParameters& parameters,
                         const SunDirectionTable& sunDirections, const OcclusionScene& occluders,
                         const std::function<void()>& stepFinished)
{
    // Sixteen steps a block, as far as their grids (some hundred bytes per triangle each)
    // stay within a few hundred megabytes per worker on large models.
    constexpr double gridBytesPerTriangle = 512;
    constexpr double gridBudget = 256e6;
    const int stepsPerBlock =
        int(std::clamp(gridBudget / (gridBytesPerTriangle * double(store.size() + 1)), 1.0, 16.0));
    PassStatistics statistics;
    std::vector<int> vertices;
    std::vector<unsigned char> listed;
    std::vector<std::optional<ShadowGrid>> grids(stepsPerBlock);
    std::vector<RayStep> block;
    std::vector<RayStep*> lit; // the block's steps whose sun does not graze the triangle
    for (int first = worker; first < steps; first += workerCount * stepsPerBlock) {
        block.clear();
        for (int k = first; k < steps && int(block.size()) < stepsPerBlock; k += workerCount) {
            const Point& direction = sunDirections[std::size_t(k)];
            std::optional<ShadowGrid>& grid = grids[block.size()];
            grid.reset();
            if (direction.z > 0) grid.emplace(store, occluders, direction);
            block.push_back(
                RayStep{SunView{k, direction, nullptr, &occluders, grid ? &*grid : nullptr}});
        }
        for (SceneTriangle& triangle : store) {
            if (!triangle.analysed || !triangle.visible) continue;
            const Point normal = unitNormal(triangle.corner0, triangle.corner1, triangle.corner2);
            lit.clear();
            for (RayStep& step : block)
                if (!sunGrazes(normal, step.sun.direction, parameters)) lit.push_back(&step);
            if (lit.empty()) continue;
            passVertices(triangle, pass, vertices, listed);
            for (const int vertex : vertices)
                statistics.pointEvaluations += evaluatePointByRay(
                    triangle.points[std::size_t(vertex)], triangle, lit, statistics.exactTests);
        }
        for (std::size_t i = 0; i < block.size(); ++i)
            stepFinished();
    }
    return statistics;
}

} // namespace

PassStatistics daruziziWorker(int worker, int workerCount, int pass, SceneStore& store,
                              const DaruziziParameters& parameters, const RenderDataList& buffers,
                              const SunDirectionTable& sunDirections,
                              const OcclusionScene& occluders,
                              const std::function<void()>& stepFinished)
{
    const int steps = stepsAvailable(parameters, buffers, sunDirections);
    if (usesBuffers(parameters))
        return bufferWorker(worker, workerCount, steps, pass, store, parameters, buffers,
                            sunDirections, occluders, stepFinished);
    return rayWorker(worker, workerCount, steps, pass, store, parameters, sunDirections, occluders,
                     stepFinished);
}

PassStatistics runWorkerPass(int pass, SceneStore& store, const DaruziziParameters& parameters,
                             const RenderDataList& buffers, const SunDirectionTable& sunDirections,
                             const OcclusionScene& occluders, int workerCount, Progress& progress,
                             int firstValue, int lastValue)
{
    workerCount = std::max(1, workerCount);
    const int steps = stepsAvailable(parameters, buffers, sunDirections);
    StepProgress stepProgress(progress, std::max(steps, 1), firstValue, lastValue);
    progress.advance(firstValue);
    const std::function<void()> stepFinished = [&stepProgress] { stepProgress.stepFinished(); };

    // A private pool: Qt's own painting uses the global one, and the dialog must keep drawing.
    QThreadPool pool;
    pool.setMaxThreadCount(workerCount);
    std::vector<QFuture<PassStatistics>> futures;
    for (int worker = 0; worker < workerCount; ++worker)
        futures.push_back(QtConcurrent::run(&pool, [&, worker] {
            return daruziziWorker(worker, workerCount, pass, store, parameters, buffers,
                                  sunDirections, occluders, stepFinished);
        }));

    QEventLoop loop;
    int running = workerCount;
    std::vector<std::unique_ptr<QFutureWatcher<PassStatistics>>> watchers;
    for (const QFuture<PassStatistics>& future : futures) {
        watchers.push_back(std::make_unique<QFutureWatcher<PassStatistics>>());
        QObject::connect(watchers.back().get(), &QFutureWatcherBase::finished, &loop, [&] {
            if (--running == 0) loop.quit();
        });
        watchers.back()->setFuture(future);
    }
    loop.exec();

    // result() also waits, should the loop have returned early (no application object).
    PassStatistics total;
    for (QFuture<PassStatistics>& future : futures) {
        const PassStatistics part = future.result();
        total.pointEvaluations += part.pointEvaluations;
        total.exactTests += part.exactTests;
    }
    return total;
}
