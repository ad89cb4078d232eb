/*
 * Single-precision point arithmetic, linear-scan lookups in unsorted point lists, and the
 * per-point sunshine bit set. setStep and setStepBits record sunlit time steps, possibly from
 * several threads, and countAll or countRuns later turn those bits into sunSteps.
 */
#include "engine/pointops.h"

#include <algorithm>
#include <bitset>
#include <cmath>

Point lerpPoint(const Point& p, const Point& q, float t)
{
    // t = 0 gives p and t = 1 gives q; values outside that range extrapolate along the line.
    return Point(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z));
}

Point cross(const Point& u, const Point& v)
{
    return Point(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

Point unitNormal(const Point& p0, const Point& p1, const Point& p2)
{
    const Point n = cross(Point(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z),
                          Point(p2.x - p0.x, p2.y - p0.y, p2.z - p0.z));
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return Point(n.x / length, n.y / length, n.z / length);
}

float cosAngle(const Point& n, const Point& d)
{
    const float dot = n.x * d.x + n.y * d.y + n.z * d.z;
    const float lengths =
        std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) * std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A zero-length vector gives 0 / 0, which is not a number.
    return dot / lengths;
}

bool isInvalid(const Point& p)
{
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

bool hasFiniteCorners(const SceneTriangle& triangle)
{
    for (const Point* corner : {&triangle.corner0, &triangle.corner1, &triangle.corner2})
        if (!std::isfinite(corner->x) || !std::isfinite(corner->y) || !std::isfinite(corner->z))
            return false;
    return true;
}

int findNear(const std::vector<Point>& list, const Point& p)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (isNear(p, list[i])) return int(i);
    return -1;
}

int findOrAppendNear(std::vector<Point>& list, const Point& p)
{
    const int found = findNear(list, p);
    // Unlike findOrAppendExact, the result here is 0-based.
    if (found >= 0) return found;
    list.push_back(p);
    return int(list.size()) - 1;
}

int findOrAppendExact(std::vector<Point>& list, const Point& p)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].x == p.x && list[i].y == p.y && list[i].z == p.z) return int(i) + 1;
    list.push_back(p);
    return int(list.size());
}

void setStep(Point& p, int step)
{
    // Step 37, for example, goes to word 1, bit 5.
    setStepBits(p, step / 32, std::uint32_t(1) << (step % 32));
}

void setStepBits(Point& p, int word, std::uint32_t bits)
{
    // This is a GCC atomic builtin. The OR itself is atomic, so concurrent sets of other bits in
    // the same word are not lost; relaxed order means it orders no other memory.
    __atomic_fetch_or(&p.sunBits[word], bits, __ATOMIC_RELAXED);
}

bool hasStep(const Point& p, int step)
{
    return (p.sunBits[step / 32] >> (step % 32)) & 1u;
}

void countAll(Point& p)
{
    int count = 0;
    for (const std::uint32_t word : p.sunBits)
        count += int(std::bitset<32>(word).count());
    p.sunSteps = count;
}

void countRuns(Point& p, int minRun, int steps)
{
    // No step at or beyond Point::maxSteps is read.
    steps = std::min(steps, Point::maxSteps);
    int total = 0;
    int runStart = -1;
    for (int k = 0; k < steps; ++k) {
        if (hasStep(p, k)) {
            if (runStart < 0) runStart = k;
        } else if (runStart >= 0) {
            if (k - runStart >= minRun) total += k - runStart;
            runStart = -1;
        }
    }
    // A run still open at the last step is closed here. Example: with steps 8 and minRun 2, bits 0
    // to 2 and 5 set give a run of 3 that counts and a run of 1 that is dropped, so sunSteps is 3.
    if (runStart >= 0 && steps - runStart >= minRun) total += steps - runStart;
    p.sunSteps = total;
}
