#pragma once

// A scene that is hard on shadow-ray acceleration, with the answer every accelerated query
// must reproduce.

#include "engine/pointops.h"
#include "model/raytriangle.h"
#include "model/scenetriangle.h"

#include <QRandomGenerator>
#include <QString>

#include <cmath>
#include <limits>

namespace fixture
{

// The answer the accelerated queries must reproduce: every triangle of the store in turn.
inline bool shadedByAnyTriangle(const SceneStore& store, const Point& p, int ownFace,
                                const Point& sun)
{
    for (const SceneTriangle& other : store) {
        if (other.faceIndex == ownFace) continue;
        const TriangleHit hit =
            intersectTriangle(p, sun, other.corner0, other.corner1, other.corner2);
        if (hit.hit && hit.t > 1e-5 &&
            !liesOnTriangle(p, other.corner0, other.corner1, other.corner2) &&
            findNear(other.points, p) < 0)
            return true;
    }
    return false;
}

inline void addTriangle(SceneStore& store, int face, const Point& a, const Point& b, const Point& c)
{
    const int index = int(store.size());
    store.emplace_back(face, index, false, a, b, c);
}

// Walls and roofs on a whole-unit grid, so that rays cross edges and corners exactly, plus
// slivers thinner than single precision resolves at that size, and one broken triangle.
inline SceneStore awkwardScene(QRandomGenerator& random)
{
    SceneStore store;
    const auto coordinate = [&random](int range) { return float(random.bounded(range)); };
    for (int face = 0; face < 300; ++face) {
        const float x = coordinate(200) - 100;
        const float y = coordinate(200) - 100;
        const float h = 1 + coordinate(60);
        const float w = 1 + coordinate(30);
        // A wall and a roof of one building, each split into two triangles.
        addTriangle(store, face, Point(x, y, 0), Point(x + w, y, 0), Point(x + w, y, h));
        addTriangle(store, face, Point(x, y, 0), Point(x + w, y, h), Point(x, y, h));
        addTriangle(store, face, Point(x, y, h), Point(x + w, y, h), Point(x + w, y + w, h));
        addTriangle(store, face, Point(x, y, h), Point(x + w, y + w, h), Point(x, y + w, h));
        // A sliver along the roof's far edge.
        addTriangle(store, face, Point(x, y + w, h), Point(x + w, y + w, h),
                    Point(x + w / 2, y + w + 1e-4f, h + 1e-4f));
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    addTriangle(store, 300, Point(nan, 0, 0), Point(1, 0, 0), Point(0, 1, 0));
    return store;
}

// A point inside a random triangle of the scene (the broken last one aside), as a sample
// point of its face; ownFace receives the face.
inline Point pointOnScene(const SceneStore& store, QRandomGenerator& random, int& ownFace)
{
    const SceneTriangle& owner = store[random.bounded(int(store.size()) - 1)];
    const float u = float(random.generateDouble());
    const float v = float(random.generateDouble()) * (1 - u);
    ownFace = owner.faceIndex;
    return Point(owner.corner0.x + u * (owner.corner1.x - owner.corner0.x) +
                     v * (owner.corner2.x - owner.corner0.x),
                 owner.corner0.y + u * (owner.corner1.y - owner.corner0.y) +
                     v * (owner.corner2.y - owner.corner0.y),
                 owner.corner0.z + u * (owner.corner1.z - owner.corner0.z) +
                     v * (owner.corner2.z - owner.corner0.z));
}

// A unit direction towards the sun: on whole units if asked, so that rays run along walls and
// through corners, else anywhere above the horizon.
inline Point sunDirection(QRandomGenerator& random, bool wholeUnits)
{
    const Point sun =
        wholeUnits
            ? Point(float(random.bounded(3) - 1), float(random.bounded(3) - 1), 1)
            : Point(float(random.generateDouble() - 0.5), float(random.generateDouble() - 0.5),
                    float(random.generateDouble()) + 0.01f);
    const float length = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
    return Point(sun.x / length, sun.y / length, sun.z / length);
}

// The ray, for a failure message.
inline QString rayText(const Point& p, const Point& sun)
{
    return QStringLiteral("point (%1, %2, %3), sun (%4, %5, %6)")
        .arg(p.x, 0, 'g', 9)
        .arg(p.y, 0, 'g', 9)
        .arg(p.z, 0, 'g', 9)
        .arg(sun.x, 0, 'g', 9)
        .arg(sun.y, 0, 'g', 9)
        .arg(sun.z, 0, 'g', 9);
}

} // namespace fixture
