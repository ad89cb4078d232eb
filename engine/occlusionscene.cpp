#include "engine/occlusionscene.h"

#include "engine/pointops.h"
#include "model/raytriangle.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Within trustedReach of the origin, for triangles whose area is at least wellShaped times the
// product of two edges, the rounding of both this plane distance and liesOnTriangle's stays
// far below onPlaneTolerance: a point more than twice that off the plane cannot lie on it.
constexpr double wellShaped = 1e-3;
constexpr double trustedReach = 1e7;

// What a shadow ray carries into the hierarchy's callbacks; Embree hands back the context
// pointer, so the query extends it.
struct ShadowQuery {
    RTCIntersectContext context;
    const OcclusionScene* scene;
    const Point* point;
    const Point* sunDirection;
    int ownFace;
    int found; // the shading triangle, once one is met
};

// Boxes a little larger than the corners, so that the single-precision traversal never
// passes by a triangle the double-precision test would hit.
void triangleBounds(const RTCBoundsFunctionArguments* args)
{
    const auto& triangles = *static_cast<const SceneStore*>(args->geometryUserPtr);
    const SceneTriangle& triangle = triangles[args->primID];
    const Point* corners[3] = {&triangle.corner0, &triangle.corner1, &triangle.corner2};
    RTCBounds* bounds = args->bounds_o;
    if (!hasFiniteCorners(triangle)) {
        // An invalid box keeps the triangle out of the hierarchy: no ray can meet it.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        *bounds = RTCBounds{nan, nan, nan, 0, nan, nan, nan, 0};
        return;
    }
    float lower[3];
    float upper[3];
    for (int axis = 0; axis < 3; ++axis) {
        float low = std::numeric_limits<float>::infinity();
        float high = -low;
        for (const Point* corner : corners) {
            const float value = axis == 0 ? corner->x : axis == 1 ? corner->y : corner->z;
            low = std::min(low, value);
            high = std::max(high, value);
        }
        const float margin = 1e-5f * std::max({1.0f, std::fabs(low), std::fabs(high)});
        lower[axis] = low - margin;
        upper[axis] = high + margin;
    }
    bounds->lower_x = lower[0];
    bounds->lower_y = lower[1];
    bounds->lower_z = lower[2];
    bounds->upper_x = upper[0];
    bounds->upper_y = upper[1];
    bounds->upper_z = upper[2];
}

void occludedBy(const RTCOccludedFunctionNArguments* args)
{
    auto& query = *reinterpret_cast<ShadowQuery*>(args->context);
    for (unsigned int lane = 0; lane < args->N; ++lane) {
        if (!args->valid[lane]) continue;
        if (query.scene->shadedBy(int(args->primID), *query.point, query.ownFace,
                                  *query.sunDirection)) {
            RTCRayN_tfar(args->ray, args->N, lane) = -std::numeric_limits<float>::infinity();
            query.found = int(args->primID);
        }
    }
}

// Shadow rays only ask whether anything is hit; a nearest-hit query would mean the same test.
void intersectedBy(const RTCIntersectFunctionNArguments*) {}

} // namespace

bool shadesPoint(const SceneTriangle& other, const Point& point, int ownFace,
                 const Point& sunDirection, bool listMayHoldPoint, bool mayLieOnIt)
{
    if (other.faceIndex == ownFace) return false;
    const TriangleHit hit =
        intersectTriangle(point, sunDirection, other.corner0, other.corner1, other.corner2);
    if (!hit.hit || !(hit.t > leastShadowDistance)) return false;
    // Met at the point itself: the point lies on that triangle or shares a vertex with it.
    return !(mayLieOnIt && liesOnTriangle(point, other.corner0, other.corner1, other.corner2)) &&
           (!listMayHoldPoint || findNear(other.points, point) < 0);
}

OcclusionScene::OcclusionScene(const SceneStore& store) : triangles(store)
{
    notePointLists();
    for (std::size_t i = 0; i < store.size(); ++i) {
        const Vector3 v0 = toVector(store[i].corner0);
        const Vector3 e1 = toVector(store[i].corner1) - v0;
        const Vector3 e2 = toVector(store[i].corner2) - v0;
        const Vector3 n = crossProduct(e1, e2);
        const double area = length(n);
        // Slivers and huge coordinates leave liesOnTriangle's own rounding too large to judge.
        Plane& plane = shortcuts[i].plane;
        plane.trusted = area >= wellShaped * length(e1) * length(e2) &&
                        norm1(v0) + norm1(e1) + norm1(e2) < trustedReach;
        if (!plane.trusted) continue;
        plane.normal = Vector3{n.x / area, n.y / area, n.z / area};
        plane.offset = dot(plane.normal, v0);
    }
    device = rtcNewDevice(nullptr);
    if (!device) return;
    RTCScene built = rtcNewScene(device);
    // Conservative traversal: no optimisation may cost a candidate.
    rtcSetSceneFlags(built, RTC_SCENE_FLAG_ROBUST);
    rtcSetSceneBuildQuality(built, RTC_BUILD_QUALITY_HIGH);
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_USER);
    rtcSetGeometryUserPrimitiveCount(geometry, unsigned(store.size()));
    rtcSetGeometryUserData(geometry, const_cast<SceneStore*>(&store));
    rtcSetGeometryBoundsFunction(geometry, triangleBounds, nullptr);
    rtcSetGeometryIntersectFunction(geometry, intersectedBy);
    rtcSetGeometryOccludedFunction(geometry, occludedBy);
    rtcCommitGeometry(geometry);
    rtcAttachGeometry(built, geometry);
    rtcReleaseGeometry(geometry);
    rtcCommitScene(built);
    if (rtcGetDeviceError(device) != RTC_ERROR_NONE) {
        rtcReleaseScene(built);
        return;
    }
    scene = built;
}

OcclusionScene::~OcclusionScene()
{
    if (scene) rtcReleaseScene(scene);
    if (device) rtcReleaseDevice(device);
}

int OcclusionScene::shadingTriangle(const Point& point, int ownFace,
                                    const Point& sunDirection) const
{
    if (!scene) {
        for (std::size_t i = 0; i < triangles.size(); ++i)
            if (shadedBy(int(i), point, ownFace, sunDirection)) return int(i);
        return -1;
    }

    ShadowQuery query;
    rtcInitIntersectContext(&query.context);
    query.scene = this;
    query.point = &point;
    query.sunDirection = &sunDirection;
    query.ownFace = ownFace;
    query.found = -1;
    RTCRay ray{};
    ray.org_x = point.x;
    ray.org_y = point.y;
    ray.org_z = point.z;
    ray.dir_x = sunDirection.x;
    ray.dir_y = sunDirection.y;
    ray.dir_z = sunDirection.z;
    ray.tnear = 0;
    ray.tfar = std::numeric_limits<float>::infinity();
    ray.mask = std::numeric_limits<unsigned>::max();
    rtcOccluded1(scene, &query.context, &ray);
    return query.found;
}

bool OcclusionScene::shadedBy(int index, const Point& point, int ownFace,
                              const Point& sunDirection) const
{
    const SceneTriangle& other = triangles[std::size_t(index)];
    const Shortcuts& quick = shortcuts[std::size_t(index)];
    const ListBox& box = quick.list;
    const float near = nearPointTolerance; // findNear's, per coordinate
    const float coordinates[3] = {point.x, point.y, point.z};
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis)
        outside = outside || coordinates[axis] < box.lower[axis] - near ||
                  coordinates[axis] > box.upper[axis] + near;
    outside = outside && box.count == other.points.size();
    const Plane& plane = quick.plane;
    const Vector3 p = toVector(point);
    const bool clearOfPlane = plane.trusted && norm1(p) < trustedReach &&
                              std::fabs(dot(plane.normal, p) - plane.offset) > 2 * onPlaneTolerance;
    return shadesPoint(other, point, ownFace, sunDirection, !outside, !clearOfPlane);
}

void OcclusionScene::notePointLists()
{
    shortcuts.resize(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const std::vector<Point>& points = triangles[i].points;
        ListBox& box = shortcuts[i].list;
        box.count = points.size();
        if (points.empty()) continue;
        for (int axis = 0; axis < 3; ++axis)
            box.lower[axis] = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis)
            box.upper[axis] = -std::numeric_limits<float>::infinity();
        for (const Point& p : points) {
            const float coordinates[3] = {p.x, p.y, p.z};
            for (int axis = 0; axis < 3; ++axis) {
                box.lower[axis] = std::min(box.lower[axis], coordinates[axis]);
                box.upper[axis] = std::max(box.upper[axis], coordinates[axis]);
            }
        }
    }
}
