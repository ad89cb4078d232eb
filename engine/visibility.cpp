#include "engine/visibility.h"

#include "engine/pointops.h"
#include "engine/shadowgrid.h"
#include "model/raytriangle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace
{

constexpr int sunlit = 1;
constexpr int shadowed = -1;
constexpr std::uint32_t noEntry = 0x1000000; // one above the largest triangle id

struct Neighbourhood {
    std::array<std::uint32_t, 9> ids;
    int count = 0;
    Pixel pixel{0, 0};       // the point's own
    bool background = false; // some of the nine pixels show nothing
};

// The distinct triangles seen in the 3 x 3 pixels around the point's pixel. Ids the store does
// not hold are treated as background, so a stray pixel can never index past the store.
Neighbourhood idsAround(const std::optional<Pixel>& pixel, const RenderData& data,
                        std::size_t triangleCount)
{
    Neighbourhood around;
    around.ids.fill(noEntry);
    if (!pixel) {
        around.background = true;
        return around;
    }
    around.pixel = *pixel;
    for (int r = pixel->row - 1; r <= pixel->row + 1; ++r)
        for (int c = pixel->column - 1; c <= pixel->column + 1; ++c) {
            const std::uint32_t id = data.image.id(c, r);
            if (id == ItemBuffer::background || id >= triangleCount) {
                around.background = true;
                continue;
            }
            bool listed = false;
            for (int i = 0; i < around.count; ++i)
                listed = listed || around.ids[i] == id;
            if (!listed) around.ids[around.count++] = id;
        }
    return around;
}

enum class BufferVerdict { lit, shaded, rayTest };

bool liesOn(const Point& p, const SceneTriangle& triangle)
{
    return liesOnTriangle(p, triangle.corner0, triangle.corner1, triangle.corner2);
}

// Whether the triangle, projected into the buffer, holds one of the nine pixel centres around
// the pixel clearly inside. Only then does another face showing there hide it.
bool coversCentreAround(ProjectedTriangle& triangle, const Pixel& pixel)
{
    const WindowOutline* outline = triangle.outline();
    if (!outline) return false;
    // The point's own pixel first: it is the one most often covered.
    constexpr int offsets[9][2] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                   {1, 0}, {-1, 1},  {0, 1},  {1, 1}};
    for (const auto& [dc, dr] : offsets)
        if (holds(*outline, centreOf(pixel.column + dc, pixel.row + dr, triangle.buffer())))
            return true;
    return false;
}

BufferVerdict judgeNeighbourhood(const Point& p, ProjectedTriangle& projectedOwner,
                                 const Neighbourhood& around, const SceneStore& store)
{
    const SceneTriangle& owner = projectedOwner.triangle();
    if (around.count == 0) return BufferVerdict::lit;
    const int firstFace = store[around.ids[0]].faceIndex;
    bool oneFace = true;
    for (int i = 1; i < around.count; ++i)
        oneFace = oneFace && store[around.ids[i]].faceIndex == firstFace;
    if (oneFace && firstFace == owner.faceIndex) return BufferVerdict::lit;
    // Several faces around the point, or one beside empty pixels: a shadow edge, or a surface
    // seen so nearly edge-on that it covers no pixel centre, which the pixels cannot tell
    // apart. Points flagged for it are always settled by the ray.
    if (!oneFace || around.background || p.exactTest) return BufferVerdict::rayTest;
    // On the edge it shares with another face a point may show only that face's pixels.
    for (int i = 0; i < around.count; ++i)
        if (liesOn(p, store[around.ids[i]])) return BufferVerdict::rayTest;
    // Where the point's own triangle covers none of the nine centres (a wall the sun sees
    // nearly edge-on, a sliver), the other face may as well lie behind it.
    if (!coversCentreAround(projectedOwner, around.pixel)) return BufferVerdict::rayTest;
    return BufferVerdict::shaded;
}

bool aboveHorizon(const SunView& sun)
{
    return sun.direction.z > 0;
}

void recordLatestStep(Point& p, int step)
{
    int seen = __atomic_load_n(&p.lastStep, __ATOMIC_RELAXED);
    while (seen < step && !__atomic_compare_exchange_n(&p.lastStep, &seen, step, true,
                                                       __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
}

bool litByRay(const Point& point, const SceneTriangle& owner, const SunView& sun,
              long long& exactTests, int* lastOccluder)
{
    ++exactTests;
    if (lastOccluder && *lastOccluder >= 0 &&
        sun.occluders->shadedBy(*lastOccluder, point, owner.faceIndex, sun.direction))
        return false;
    const int occluder =
        sun.grid ? sun.grid->shadingTriangle(point, owner.faceIndex)
                 : sun.occluders->shadingTriangle(point, owner.faceIndex, sun.direction);
    if (occluder < 0) return true;
    if (lastOccluder) *lastOccluder = occluder;
    return false;
}

bool litByBuffer(const Point& point, ProjectedTriangle& projectedOwner, const SunView& sun,
                 const SceneStore& store, long long& exactTests)
{
    const SceneTriangle& owner = projectedOwner.triangle();
    const Neighbourhood around = idsAround(pixelOf(point, *sun.buffer), *sun.buffer, store.size());
    switch (judgeNeighbourhood(point, projectedOwner, around, store)) {
    case BufferVerdict::lit:
        return true;
    case BufferVerdict::shaded:
        return false;
    case BufferVerdict::rayTest:
        break;
    }
    return litByRay(point, owner, sun, exactTests, nullptr);
}

// Whether the window row through centreY crosses the triangle abc over a pixel centre.
bool rowCoversCentre(const WindowPosition& a, const WindowPosition& b, const WindowPosition& c,
                     double centreY)
{
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        if ((p.y - centreY) * (q.y - centreY) > 0 || p.y == q.y) continue;
        const double x = p.x + (centreY - p.y) / (q.y - p.y) * (q.x - p.x);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    const double firstCentre = std::ceil(left + edgeMargin - 0.5) + 0.5;
    return firstCentre < right - edgeMargin;
}

// Whether the triangle holds any pixel centre clearly inside, row by row.
bool holdsAnyCentre(const WindowOutline& outline)
{
    const auto& [a, b, c] = outline.corners;
    const double low = std::min({a.y, b.y, c.y});
    const double high = std::max({a.y, b.y, c.y});
    // A huge or not-a-number extent says nothing sure about the pixels.
    if (!(high - low < 1e7)) return false;
    for (double centreY = std::ceil(low - 0.5) + 0.5; centreY < high; centreY += 1)
        if (centreY > low + edgeMargin && centreY < high - edgeMargin &&
            rowCoversCentre(a, b, c, centreY))
            return true;
    return false;
}

// Whether the triangle's own face or empty pixels may show within two pixels of it, judged by
// whole tiles of the buffer.
bool openNear(const WindowOutline& outline, const SceneTriangle& triangle, const RenderData& buffer,
              const SceneStore& store)
{
    const auto& [a, b, c] = outline.corners;
    const int edge = buffer.image.edge();
    const double left = std::floor(std::min({a.x, b.x, c.x})) - 2;
    const double right = std::floor(std::max({a.x, b.x, c.x})) + 2;
    const double top = std::trunc(edge - std::max({a.y, b.y, c.y})) - 2;
    const double bottom = std::trunc(edge - std::min({a.y, b.y, c.y})) + 2;
    // Reaching past the buffer, or too far to say, counts as empty pixels.
    if (!(left >= 0 && top >= 0 && right < edge && bottom < edge)) return true;
    return buffer.image.anyIdInTiles(
        int(left), int(top), int(right), int(bottom), [&](std::uint32_t id) {
            return id >= store.size() || store[id].faceIndex == triangle.faceIndex;
        });
}

} // namespace

bool hiddenAllOver(ProjectedTriangle& triangle, const SceneStore& store)
{
    const WindowOutline* outline = triangle.outline();
    return outline && !openNear(*outline, triangle.triangle(), triangle.buffer(), store) &&
           holdsAnyCentre(*outline);
}

void keepPointsThatMaySeeTheSun(ProjectedTriangle& triangle, const SceneStore& store,
                                std::vector<int>& vertices)
{
    // What the pixels prove shaded needs no evaluation; where two other faces meet around a
    // point, a gap narrower than a pixel may let the sun through, as on a shown triangle.
    const auto shaded = [&](int vertex) {
        const Point& p = triangle.triangle().points[std::size_t(vertex)];
        const Neighbourhood around =
            idsAround(pixelOf(p, triangle.buffer()), triangle.buffer(), store.size());
        return judgeNeighbourhood(p, triangle, around, store) == BufferVerdict::shaded;
    };
    vertices.erase(std::remove_if(vertices.begin(), vertices.end(), shaded), vertices.end());
}

int evaluatePoint(Point& point, int& evaluatedStep, const SceneTriangle& owner, const SunView& sun,
                  const SceneStore& store, long long& exactTests, ProjectedTriangle* projectedOwner)
{
    if (isInvalid(point) || evaluatedStep == sun.step) return 0;
    evaluatedStep = sun.step;
    recordLatestStep(point, sun.step);

    // A sun at or below the horizon lights nothing, whatever the buffer shows.
    if (!aboveHorizon(sun)) return shadowed;
    bool lit = false;
    if (!sun.buffer) {
        lit = litByRay(point, owner, sun, exactTests, nullptr);
    } else if (projectedOwner) {
        lit = litByBuffer(point, *projectedOwner, sun, store, exactTests);
    } else {
        ProjectedTriangle projected(owner, *sun.buffer);
        lit = litByBuffer(point, projected, sun, store, exactTests);
    }
    if (!lit) return shadowed;
    setStep(point, sun.step);
    return sunlit;
}

int evaluatePointByRay(Point& point, const SceneTriangle& owner, const std::vector<RayStep*>& steps,
                       long long& exactTests)
{
    if (isInvalid(point) || steps.empty()) return 0;
    int word = steps.front()->sun.step / 32;
    std::uint32_t bits = 0;
    // The sun moves little from step to step: what shaded the point at its last step is tried
    // first, and a point that was lit asks the scene straight away. The first step tries what
    // shaded the previous point.
    int& firstOccluder = steps.front()->lastOccluder;
    int occluder = firstOccluder;
    for (RayStep* rayStep : steps) {
        const SunView& sun = rayStep->sun;
        if (sun.step / 32 != word) {
            if (bits) setStepBits(point, word, bits);
            word = sun.step / 32;
            bits = 0;
        }
        if (!aboveHorizon(sun)) continue;
        if (litByRay(point, owner, sun, exactTests, &occluder)) {
            bits |= std::uint32_t(1) << (sun.step % 32);
            occluder = -1;
        } else if (rayStep == steps.front()) {
            firstOccluder = occluder;
        }
    }
    if (bits) setStepBits(point, word, bits);
    recordLatestStep(point, steps.back()->sun.step);
    return int(steps.size());
}
