#include "engine/nearpointindex.h"

#include "engine/pointops.h"

#include <cmath>

namespace
{

// Buckets wider than the search interval below, so that it touches at most two per axis.
constexpr double bucketEdge = 0.004;
// The tolerance plus room for the rounding of the single-precision differences.
constexpr double reach = 0.0011;

// Beyond this, single precision is far coarser than the tolerance: only equal values match,
// so a bucketed point never matches an unbucketed one.
bool hashable(const Point& p)
{
    constexpr double limit = 1e12;
    return std::fabs(p.x) < limit && std::fabs(p.y) < limit && std::fabs(p.z) < limit;
}

std::int64_t bucketOf(double coordinate)
{
    return std::int64_t(std::floor(coordinate / bucketEdge));
}

// Distinct buckets may share a key; they only add candidates, which are all tested.
std::uint64_t keyOf(std::int64_t x, std::int64_t y, std::int64_t z)
{
    std::uint64_t key = std::uint64_t(x) * 0x9E3779B97F4A7C15ull;
    key ^= std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full + (key << 6) + (key >> 2);
    key ^= std::uint64_t(z) * 0x165667B19E3779F9ull + (key << 6) + (key >> 2);
    return key;
}

} // namespace

NearPointIndex::NearPointIndex(const std::vector<Point>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        remember(points[i], int(i));
}

int NearPointIndex::findOrAppend(std::vector<Point>& points, const Point& p)
{
    if (hashable(p)) {
        const std::int64_t xs[2] = {bucketOf(p.x - reach), bucketOf(p.x + reach)};
        const std::int64_t ys[2] = {bucketOf(p.y - reach), bucketOf(p.y + reach)};
        const std::int64_t zs[2] = {bucketOf(p.z - reach), bucketOf(p.z + reach)};
        int first = -1;
        for (int i = 0; i < 8; ++i) {
            const std::int64_t x = xs[i & 1];
            const std::int64_t y = ys[(i >> 1) & 1];
            const std::int64_t z = zs[i >> 2];
            // Skip the repeat when both ends of an axis fall into one bucket.
            if (((i & 1) && x == xs[0]) || ((i & 2) && y == ys[0]) || ((i & 4) && z == zs[0]))
                continue;
            const auto bucket = buckets.find(keyOf(x, y, z));
            if (bucket == buckets.end()) continue;
            for (int index : bucket->second)
                if ((first < 0 || index < first) && isNear(points[index], p)) first = index;
        }
        if (first >= 0) return first;
    } else {
        for (int index : unbucketed)
            if (isNear(points[index], p)) return index;
    }
    points.push_back(p);
    const int index = int(points.size()) - 1;
    remember(p, index);
    return index;
}

void NearPointIndex::remember(const Point& p, int index)
{
    if (hashable(p))
        buckets[keyOf(bucketOf(p.x), bucketOf(p.y), bucketOf(p.z))].push_back(index);
    else
        unbucketed.push_back(index);
}
