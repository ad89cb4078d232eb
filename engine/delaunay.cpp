/*
 * Builds a Bowyer-Watson triangulation by inserting the points one at a time inside a
 * super-triangle that encloses them all. Each insert asks the CavitySearch for the live triangles
 * whose circumcircle holds the point, marks them dead, and fans new triangles from the point to
 * the edges that bound the hole. Triangles are only ever appended, so the ids given to the search
 * stay valid. result then drops the dead triangles and those touching a super corner, and sorts
 * the rest by circumcentre.
 */
#include "engine/delaunay.h"

#include "engine/cavitygrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace
{

constexpr double sqrt3 = 1.7320508;

// A triangle around all points: an equilateral-like shape over the bounding box widened by 1%.
std::vector<PlanePoint> superCorners(const std::vector<PlanePoint>& points)
{
    // Taking u from the two ends relies on the points being sorted by u; v needs a scan.
    const double uMin = points.front().u;
    const double uMax = points.back().u;
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(),
                            [](const PlanePoint& p, const PlanePoint& q) { return p.v < q.v; });
    const double vMin = low->v;
    const double vMax = high->v;
    const double marginU = (uMax - uMin) * 0.01;
    const double marginV = (vMax - vMin) * 0.01;
    const double left = uMin - marginU;
    const double right = uMax + marginU;
    const double bottom = vMin - marginV;
    const double top = vMax + marginV;
    // h makes each lower side rise at 60 degrees through a top corner of the box, because it
    // climbs h * sqrt3 = top - bottom by u = left. For a box from -0.1 to 10.1 each way, h is
    // about 5.89 and the apex sits near (5, 18.93).
    const double h = (top - bottom) * sqrt3 / 3;
    const double w = right - left;
    return {{left - h, bottom}, {right + h, bottom}, {(left + right) / 2, top + w * sqrt3 / 2}};
}

bool lessUV(const PlanePoint& p, const PlanePoint& q)
{
    return p.u < q.u || (p.u == q.u && p.v < q.v);
}

// A total order on centres even when a flat triangle leaves one undefined (last).
bool lessDefined(double x, double y)
{
    // NaN orders after every number and two NaNs tie, so the comparison falls through to the next
    // key.
    return !std::isnan(x) && (std::isnan(y) || x < y);
}

class Triangulation
{
public:
    Triangulation(const std::vector<PlanePoint>& points, CavitySearch& cavitySearch)
        : pointCount(int(points.size())), vertices(points), search(cavitySearch)
    {
        for (const PlanePoint& corner : superCorners(points))
            vertices.push_back(corner);
        rankOfVertex.resize(vertices.size());
        vertexOfRank.resize(vertices.size());
        std::iota(vertexOfRank.begin(), vertexOfRank.end(), 0);
        // Ranks follow (u, v) order over points and corners alike. Sorted edge keys, and with them
        // the new triangles, therefore come out in an order set by the geometry, not by the order
        // of found.
        std::sort(vertexOfRank.begin(), vertexOfRank.end(),
                  [this](int i, int j) { return lessUV(vertices[i], vertices[j]); });
        for (std::size_t rank = 0; rank < vertexOfRank.size(); ++rank)
            rankOfVertex[vertexOfRank[rank]] = int(rank);
        addTriangle(pointCount, pointCount + 1, pointCount + 2);
    }

    void insert(int id)
    {
        found.clear();
        search.collect(vertices[id], triangles, found);
        edges.clear();
        for (int t : found) {
            WorkTriangle& triangle = triangles[t];
            triangle.live = false;
            addEdge(triangle.a, triangle.b);
            addEdge(triangle.b, triangle.c);
            addEdge(triangle.c, triangle.a);
        }
        // Edges of exactly one removed triangle bound the hole, taken in (u, v) order.
        std::sort(edges.begin(), edges.end());
        // Sorting puts equal keys together. An edge shared by two cavity triangles appears twice
        // and is skipped, while each edge seen once gets a new triangle with the point.
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t next = i + 1;
            while (next < edges.size() && edges[next] == edges[i])
                ++next;
            if (next - i == 1)
                addTriangle(vertexOfRank[edges[i] >> 32], vertexOfRank[edges[i] & 0xffffffffu], id);
            i = next;
        }
    }

    std::vector<PlaneTriangle> result() const
    {
        std::vector<int> kept;
        for (std::size_t t = 0; t < triangles.size(); ++t) {
            const WorkTriangle& triangle = triangles[t];
            // Triangles that use a super corner (ids from pointCount up) are scaffolding and are
            // dropped.
            if (triangle.live && triangle.a < pointCount && triangle.b < pointCount &&
                triangle.c < pointCount)
                kept.push_back(int(t));
        }
        // Creation order breaks ties, as an ordered multiset keyed by the centre would.
        std::sort(kept.begin(), kept.end(), [this](int s, int t) {
            const Circumcircle& p = triangles[s].circle;
            const Circumcircle& q = triangles[t].circle;
            if (lessDefined(p.cx, q.cx) || lessDefined(q.cx, p.cx)) return lessDefined(p.cx, q.cx);
            if (lessDefined(p.cy, q.cy) || lessDefined(q.cy, p.cy)) return lessDefined(p.cy, q.cy);
            return s < t;
        });
        std::vector<PlaneTriangle> ordered;
        ordered.reserve(kept.size());
        for (int t : kept)
            ordered.push_back({triangles[t].a, triangles[t].b, triangles[t].c});
        return ordered;
    }

private:
    void addTriangle(int a, int b, int c)
    {
        WorkTriangle triangle;
        triangle.a = a;
        triangle.b = b;
        triangle.c = c;
        triangle.circle = circumcircle(vertices[a], vertices[b], vertices[c]);
        // The triangle is pushed before search.add, which looks it up by its new id.
        triangles.push_back(triangle);
        search.add(int(triangles.size()) - 1, triangles);
    }

    // An edge as (lower rank, higher rank) in one 64-bit key.
    void addEdge(int p, int q)
    {
        const std::uint64_t rp = std::uint64_t(rankOfVertex[p]);
        const std::uint64_t rq = std::uint64_t(rankOfVertex[q]);
        edges.push_back(rp < rq ? (rp << 32) | rq : (rq << 32) | rp);
    }

    int pointCount;
    std::vector<PlanePoint> vertices;
    std::vector<int> rankOfVertex;
    std::vector<int> vertexOfRank;
    std::vector<WorkTriangle> triangles;
    CavitySearch& search;
    std::vector<int> found;
    std::vector<std::uint64_t> edges;
};

} // namespace

std::vector<PlaneTriangle> triangulate(const std::vector<PlanePoint>& points, CavitySearch& search)
{
    // Returns early so that superCorners never reads front() or back() of too short a list.
    if (points.size() < 3) return {};
    Triangulation triangulation(points, search);
    // Inserting in index order feeds the search the points in ascending (u, v), as CavitySearch
    // expects.
    for (int id = 0; id < int(points.size()); ++id)
        triangulation.insert(id);
    return triangulation.result();
}

std::vector<PlaneTriangle> triangulate(const std::vector<PlanePoint>& points)
{
    // Checked here as well, because CavityGrid's constructor reads points.front().
    if (points.size() < 3) return {};
    CavityGrid grid(points);
    return triangulate(points, grid);
}
