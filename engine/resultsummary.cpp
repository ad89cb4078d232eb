/*
 * Sums a finished store into counts and per-face areas by sunshine hours. Each live sub-triangle
 * of an analysed triangle is weighted by its area and given the mean hours of its three corners.
 */
#include "engine/resultsummary.h"

#include "engine/pointops.h"
#include "model/units.h"

#include <cmath>
#include <map>

namespace
{

double triangleAreaSquareMetres(const Point& a, const Point& b, const Point& c)
{
    const Point n =
        cross(Point(b.x - a.x, b.y - a.y, b.z - a.z), Point(c.x - a.x, c.y - a.y, c.z - a.z));
    const double area = 0.5 * std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    // Coordinates are in inches, so dividing by inches per metre squared gives square metres.
    return area / (inchesPerMetre * inchesPerMetre);
}

} // namespace

double sunshineHours(const Point& point, const DaruziziParameters& parameters)
{
    if (parameters.sampleCount <= 0) return 0;
    // Example: 12 sunlit steps of 48 in an 8 to 16 window give 12 * 8 / 48 = 2 hours.
    return double(point.sunSteps) * (parameters.endHour - parameters.startHour) /
           parameters.sampleCount;
}

void addToTally(SunshineTally& tally, double hours, double amount)
{
    tally.total += amount;
    for (int h = 0; h < 3; ++h)
        if (hours >= h + 1) tally.reaching[h] += amount;
}

double reachingShare(const SunshineTally& tally, int hours)
{
    // hours indexes reaching directly, so only 1 to 3 are in range.
    return tally.total > 0 ? tally.reaching[hours - 1] / tally.total : 0.0;
}

ResultSummary summariseResult(const SceneStore& store, const DaruziziParameters& parameters,
                              const std::vector<int>& samplePointCounts)
{
    ResultSummary summary;
    summary.triangles = static_cast<long long>(store.size());
    std::map<int, SunshineTally> faces;
    for (const SceneTriangle& triangle : store) {
        summary.visibleTriangles += triangle.visible;
        if (!triangle.analysed) continue;
        summary.samplePoints +=
            triangle.subTriangles.empty() ? 0 : samplePointCounts.at(std::size_t(triangle.index));
        // A face is entered here even if none of its sub-triangles is live, and it then reports
        // zero area.
        SunshineTally& face = faces[triangle.faceIndex];
        for (const SubTriangle& sub : triangle.subTriangles) {
            if (isRetired(sub)) continue;
            ++summary.subTriangles;
            const Point& a = triangle.points[std::size_t(sub.a)];
            const Point& b = triangle.points[std::size_t(sub.b)];
            const Point& c = triangle.points[std::size_t(sub.c)];
            const double hours = (sunshineHours(a, parameters) + sunshineHours(b, parameters) +
                                  sunshineHours(c, parameters)) /
                                 3;
            addToTally(face, hours, triangleAreaSquareMetres(a, b, c));
        }
    }
    for (const auto& [index, area] : faces)
        summary.faces.push_back({index, area});
    return summary;
}
