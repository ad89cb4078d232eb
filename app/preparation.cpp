/*
 * Checks and completes the parameters between model reading and the calculation. prepareAnalysis
 * requires a sample spacing, measures the model's centre and radii and checks them, then fixes the
 * standard day's time steps, resolves the site's latitude and longitude and builds the sun
 * directions. Each step stops the chain with its status and a message; the far-from-origin check
 * only warns. The sun table comes last because it needs the step count, hours and latitude set
 * before it.
 */
#include "app/preparation.h"

#include "model/modelextent.h"
#include "model/sitecoordinates.h"
#include "model/sitenames.h"
#include "model/standardday.h"
#include "model/status.h"

#include <cmath>

namespace
{

// In model units: a centre farther than farFromOrigin only warns, a radius above
// largestModelRadius ends the run.
constexpr float farFromOrigin = 40000.0f;
constexpr float largestModelRadius = 28000.0f;

} // namespace

int measureModel(DaruziziParameters& parameters, const SceneStore& store, Progress& progress)
{
    progress.stage(QStringLiteral("分析模型阶段1"), QStringLiteral("中心点、半径......"), 5);
    // computeModelExtent fills the centre and both radii, and returns false when nothing is to be
    // analysed.
    if (!computeModelExtent(store, parameters.modelCentre, parameters.modelRadius,
                            parameters.sceneRadius)) {
        progress.message(QStringLiteral("没有计算对象！"),
                         QStringLiteral("模型中没有需要分析的面，请选择要计算的面后重新计算。"));
        return Status::noAnalysedTriangle;
    }

    return checkModelLimits(parameters, progress);
}

int checkModelLimits(const DaruziziParameters& parameters, Progress& progress)
{
    const Point& centre = parameters.modelCentre;
    // E.g. a centre at (30000, 30000, 0) lies about 42426 from the origin: the user is warned, yet
    // the run goes on.
    const float distance =
        std::sqrt(centre.x * centre.x + centre.y * centre.y + centre.z * centre.z);
    if (distance > farFromOrigin)
        progress.message(QStringLiteral("距离问题！"),
                         QStringLiteral("模型中心离原点太远，可能导致计算误差过大！请修正模型。"));
    if (parameters.modelRadius > largestModelRadius) {
        progress.message(QStringLiteral("计算范围太大错误！"),
                         QStringLiteral("计算物体不能超过1000米。请用分块工具计算整个模型："
                                        "daruzizi_tiles split 模型文件 --size 500 --out 目录，"
                                        "逐块运行 daruzizi_batch --engine raycast，"
                                        "再用 daruzizi_tiles merge 目录 合并结果；"
                                        "或选择更小的计算物体。"));
        return Status::modelTooLarge;
    }
    return Status::ok;
}

int fixStandardDay(DaruziziParameters& parameters, Progress& progress)
{
    // Only a "least_time" line raises the interval to at least 1; without one it stays 0.
    if (parameters.least_time < 1) {
        progress.message(QStringLiteral("模型文件错误！"),
                         QStringLiteral("模型文件缺少计算时间间隔（least_time）设置。"));
        return Status::noTimeStep;
    }
    const StandardDay& day = standardDayOf(parameters.season);
    // Integer division drops a partial last step: a 480-minute day gives 48 steps at 10 and 68 at
    // 7, and an interval longer than the day gives 0, refused below.
    parameters.sampleCount = day.minutes / parameters.least_time;
    parameters.startHour = day.startHour;
    parameters.endHour = day.endHour;
    // An unsupported season only warns; the run continues with the returned day's window while
    // parameters.season stays as read.
    if (parameters.season != day.season)
        progress.message(QStringLiteral("日照标准日设置错误！"),
                         QStringLiteral("只能设置冬至和大寒两个节气日照标准日"));
    if (parameters.sampleCount <= 0) {
        progress.message(QStringLiteral("计算时间间隔错误！"),
                         QStringLiteral("计算时间间隔%1分钟超过了日照标准日的有效时段，"
                                        "请设置更小的时间间隔。")
                             .arg(parameters.least_time));
        return Status::noTimeStep;
    }
    return Status::ok;
}

int resolveSite(DaruziziParameters& parameters, Progress& progress)
{
    parameters.siteName =
        buildSiteName(parameters.is_user_define_site, parameters.province, parameters.city);
    // A user-defined site keeps the latitude and longitude already in the parameters.
    if (parameters.is_user_define_site) return Status::ok;
    // Without coordinates the sun would be computed for the equator: refuse instead.
    const std::optional<GeoPosition> position =
        listedSiteCoordinates(parameters.province, parameters.city);
    if (!position) {
        progress.message(QStringLiteral("城市设置错误！"),
                         QStringLiteral("省份编号%1、城市编号%2不对应任何城市，请重新选择城市。")
                             .arg(parameters.province)
                             .arg(parameters.city));
        return Status::unknownSite;
    }
    parameters.latitude = position->latitude;
    parameters.longitude = position->longitude;
    return Status::ok;
}

void buildSunTable(const DaruziziParameters& parameters, SunDirectionTable& sunDirections)
{
    // Only the latitude, in radians, plus the day's steps and hours reach the sun table; longitude
    // is not passed.
    buildSunDirections(sunDirections, latitudeRadians(parameters.latitude), parameters.season,
                       parameters.sampleCount, parameters.startHour, parameters.endHour);
}

int prepareSunTable(DaruziziParameters& parameters, SunDirectionTable& sunDirections,
                    Progress& progress)
{
    int status = fixStandardDay(parameters, progress);
    // Each stage runs only when the one before succeeded.
    if (status == Status::ok) status = resolveSite(parameters, progress);
    if (status == Status::ok) buildSunTable(parameters, sunDirections);
    return status;
}

int prepareAnalysis(DaruziziParameters& parameters, const SceneStore& store,
                    SunDirectionTable& sunDirections, Progress& progress)
{
    // The plug-in always writes "least_span"; without it no sample point could be placed.
    if (parameters.sampleSpacing <= 0) {
        progress.message(
            QStringLiteral("模型文件错误！"),
            QStringLiteral("模型文件缺少采样间距（least_span）设置，无法布置计算点。"));
        return Status::noSampleSpacing;
    }
    const int status = measureModel(parameters, store, progress);
    return status == Status::ok ? prepareSunTable(parameters, sunDirections, progress) : status;
}
