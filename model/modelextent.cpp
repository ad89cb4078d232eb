/*
 * Measures the model. One box is widened by every corner of the analysed triangles, another by
 * every corner of the rest. The analysed box gives the centre and the model radius. The far
 * corners of the other box can only enlarge the scene radius.
 */
#include "model/modelextent.h"
#include "model/vector3.h"

#include <algorithm>
#include <cmath>

namespace
{

struct Box {
    Point min;
    Point max;

    explicit Box(const Point& seed) : min(seed.x, seed.y, seed.z), max(seed.x, seed.y, seed.z) {}

    void widen(const Point& p)
    {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        min.z = std::min(min.z, p.z);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
        max.z = std::max(max.z, p.z);
    }
};

} // namespace

bool computeModelExtent(const SceneStore& store, Point& centre, float& modelRadius,
                        float& sceneRadius)
{
    centre = Point(0, 0, 0);
    modelRadius = 0;
    sceneRadius = 0;
    const auto seed = std::find_if(store.begin(), store.end(),
                                   [](const SceneTriangle& triangle) { return triangle.analysed; });
    // With no analysed triangle, the outputs stay zeroed and the result is false.
    if (seed == store.end()) return false;

    // Both boxes start at the seed, so the surroundings box always holds one analysed corner.
    Box analysedBox(seed->points.front());
    Box surroundingsBox(seed->points.front());
    for (const SceneTriangle& triangle : store)
        for (const Point& p : triangle.points)
            (triangle.analysed ? analysedBox : surroundingsBox).widen(p);

    const Point& low = analysedBox.min;
    const Point& high = analysedBox.max;
    centre = Point((high.x + low.x) * 0.5f, (high.y + low.y) * 0.5f, (high.z + low.z) * 0.5f);
    // The radius is 5% more than half the box diagonal: a box from 0 to 10 on each axis gives
    // centre (5, 5, 5) and 1.05 × 8.66 ≈ 9.09.
    modelRadius = 1.05f * distance(centre, low);

    const Point& outerLow = surroundingsBox.min;
    const Point& outerHigh = surroundingsBox.max;
    const float cornerDistances[8] = {
        distance(centre, Point(outerHigh.x, outerHigh.y, outerLow.z)),
        distance(centre, Point(outerLow.x, outerHigh.y, outerLow.z)),
        distance(centre, Point(outerLow.x, outerLow.y, outerLow.z)),
        distance(centre, Point(outerHigh.x, outerLow.y, outerLow.z)),
        distance(centre, Point(outerHigh.x, outerHigh.y, outerHigh.z)),
        distance(centre, Point(outerLow.x, outerHigh.y, outerHigh.z)),
        distance(centre, Point(outerLow.x, outerLow.y, outerHigh.z)),
        distance(centre, Point(outerHigh.x, outerLow.y, outerHigh.z))};
    // Starting from modelRadius keeps sceneRadius at least that large, even when the surroundings
    // lie inside the model sphere.
    sceneRadius = modelRadius;
    for (const float cornerDistance : cornerDistances)
        sceneRadius = std::max(sceneRadius, cornerDistance);
    return true;
}
