/*
 * Drives the calculation on a prepared store in one fixed order: item buffers (item-buffer engine
 * only), occlusion scene, visibility marking, sample meshes, first worker pass and count,
 * refinement, second pass and count, then banding. A StageClock writes each stage's milliseconds
 * into the report as it ends, while progress moves from 10 to 95. Later stages rely on earlier
 * ones: the passes read the sample meshes and the occlusion scene, and the scene is told of the
 * point lists after each stage that changes them.
 */
#include "app/calculation.h"

#include "engine/banding.h"
#include "engine/counting.h"
#include "engine/itembufferrenderer.h"
#include "engine/refinement.h"
#include "engine/samplemesh.h"
#include "engine/visiblemarking.h"
#include "model/status.h"

#include <QElapsedTimer>

namespace
{

// Times the stages in the order they run.
class StageClock
{
public:
    // The clock starts at construction; finish stores the time since the last finish, or since the
    // start, and restarts, so consecutive stages neither overlap nor leave gaps.
    explicit StageClock(CalculationReport& report) : target(report) { clock.start(); }
    void finish(const QString& name) { target.stageTimings.push_back({name, clock.restart()}); }

private:
    CalculationReport& target;
    QElapsedTimer clock;
};

// Sunshine steps after a pass: all of them, or only runs of the required length.
void countPass(SceneStore& store, const DaruziziParameters& parameters, int tag)
{
    // A nonzero min_time counts only unbroken runs of min_time / least_time steps, e.g. 60 / 10
    // gives runs of 6; fixStandardDay has already refused a least_time below 1.
    if (parameters.min_time != 0)
        countContinuousDaruzizi(store, parameters.min_time / parameters.least_time,
                                parameters.sampleCount, tag);
    else
        countDaruzizi(store, tag);
}

// False, once the user has been told, when there is no OpenGL to draw them with.
bool renderItemBuffers(const SceneStore& store, const DaruziziParameters& parameters,
                       const SunDirectionTable& sunDirections, Progress& progress,
                       RenderDataList& buffers)
{
    ItemBufferRenderer renderer;
    if (!renderer.create(parameters.itemBufferEdge)) {
        progress.message(QStringLiteral("OpenGL错误"),
                         QStringLiteral("无法创建OpenGL离屏绘图环境，不能计算日照。"));
        return false;
    }
    // The dialog moves on from 10 towards 15 as the buffers are drawn.
    const int steps = std::max(parameters.sampleCount, 1);
    buffers = renderer.render(store, sunDirections, parameters, [&progress, steps](int rendered) {
        progress.advance(10 + 5 * rendered / steps);
    });
    return true;
}

} // namespace

int runCalculation(SceneStore& store, const DaruziziParameters& parameters,
                   const SunDirectionTable& sunDirections, int workerCount, Progress& progress,
                   RenderDataList& buffers, CalculationReport& report)
{
    StageClock clock(report);

    progress.stage(QStringLiteral("分析模型阶段2"), QStringLiteral("分析数据初始化......"), 10);
    const bool withBuffers = parameters.engine == CalculationEngine::itemBuffer;
    // Cleared first so the ray engine carries no buffers in; its passes then get an empty list.
    buffers.clear();
    if (withBuffers) {
        if (!renderItemBuffers(store, parameters, sunDirections, progress, buffers))
            return Status::noOpenGL;
        // The buffers' storage is summed for the summary's itemBufferBytes.
        for (const RenderData& buffer : buffers)
            report.itemBufferBytes += buffer.image.storageBytes();
        clock.finish(QStringLiteral("itemBuffers"));
    }
    // Rays are tested against every triangle of the scene: where the buffers cannot decide, or
    // for every point when there are none.
    OcclusionScene occluders(store);
    clock.finish(QStringLiteral("occlusionScene"));

    progress.stage(QStringLiteral("分析模型阶段3"), QStringLiteral("分析模型初始化......"), 15);
    if (withBuffers)
        markVisibleTriangles(store, buffers);
    else
        markAnalysedVisible(store);
    clock.finish(QStringLiteral("visibleMarking"));

    progress.stage(QStringLiteral("分析模型阶段4"), QStringLiteral("分析场景初始化......"), 18);
    progress.stage(QStringLiteral("分析模型阶段5"), QStringLiteral("分析三角形初始化......"), 20);
    // Failure ends the run before any pass, with the no-sample-spacing status.
    if (!buildSampleMeshes(store, parameters)) return Status::noSampleSpacing;
    // The occlusion scene takes in the new point lists before the first pass reads them; it is
    // told again after refinement.
    occluders.notePointLists();
    clock.finish(QStringLiteral("sampleMeshes"));

    progress.stage(QStringLiteral("分析模型阶段6"), QStringLiteral("分析数据集合1......"), 25);
    // Pass 0 reports progress between 25 and 70, pass 1 between 75 and 95; the same number tags
    // the counting that follows each pass.
    report.firstPass = runWorkerPass(0, store, parameters, buffers, sunDirections, occluders,
                                     workerCount, progress, 25, 70);
    countPass(store, parameters, 0);
    clock.finish(QStringLiteral("firstPass"));

    progress.stage(QStringLiteral("分析模型阶段7"), QStringLiteral("整合数据集合......"), 70);
    refineMixedSubTriangles(store, parameters);
    occluders.notePointLists();
    clock.finish(QStringLiteral("refinement"));

    progress.stage(QStringLiteral("分析模型阶段8"), QStringLiteral("分析数据集合2......"), 75);
    report.secondPass = runWorkerPass(1, store, parameters, buffers, sunDirections, occluders,
                                      workerCount, progress, 75, 95);
    progress.stage(QStringLiteral("分析模型阶段9"), QString(), 95);
    countPass(store, parameters, 1);
    clock.finish(QStringLiteral("secondPass"));

    // Counts are taken before banding because banding appends band-boundary points; taken after
    // it, those would be exported as sample points.
    buffers.resize(std::min<std::size_t>(buffers.size(), 1));
    report.samplePointCounts.clear();
    for (const SceneTriangle& triangle : store)
        report.samplePointCounts.push_back(int(triangle.points.size()));
    cutIntoBands(store, parameters);
    clock.finish(QStringLiteral("banding"));
    return Status::ok;
}
