#pragma once

#include "model/scenetriangle.h"
#include "model/vector3.h"

// A shading triangle must lie clearly in front of the point, not through it: the least ray
// parameter t that counts.
constexpr double leastShadowDistance = 1e-5;

// Whether `other` shades `point` from the sun: met by the ray towards `sunDirection` clearly in
// front of the point, and not a triangle of the point's own face, one it lies on, or one whose
// point list holds a point within 0.001 of it.
// listMayHoldPoint false says, from outside knowledge, that no point of the list is that near,
// which spares searching a long list.
// mayLieOnIt false says the same of the point lying on the triangle.
bool shadesPoint(const SceneTriangle& other, const Point& point, int ownFace,
                 const Point& sunDirection, bool listMayHoldPoint = true, bool mayLieOnIt = true);

// The ray library's handles, kept opaque so that its headers stay inside the engine.
struct RTCDeviceTy;
struct RTCSceneTy;

// Every triangle of the scene in a bounding volume hierarchy, for shadow rays from sample
// points. The hierarchy only proposes triangles; each is confirmed by the double-precision
// ray-triangle test, so an answer equals testing every triangle of the scene in turn. Built
// once per analysis; queries may run from any number of threads at once.
class OcclusionScene
{
public:
    // Keeps a reference to the store: its triangles' corners and point lists must outlive the
    // scene, and the store must not be resized meanwhile.
    explicit OcclusionScene(const SceneStore& store);
    ~OcclusionScene();
    OcclusionScene(const OcclusionScene&) = delete;
    OcclusionScene& operator=(const OcclusionScene&) = delete;

    // False when the ray library could not set up; queries then test every triangle in turn,
    // with the same answers.
    bool hasHierarchy() const { return scene != nullptr; }

    // A triangle of the scene that shades the point (see shadesPoint), or -1 when none does.
    int shadingTriangle(const Point& point, int ownFace, const Point& sunDirection) const;
    // Whether the scene's triangle `index` shades the point (see shadesPoint).
    bool shadedBy(int index, const Point& point, int ownFace, const Point& sunDirection) const;

    // Boxes the triangles' point lists again, once meshing or refinement has added points and
    // before rays are asked. A list that has grown since is searched whole, so a forgotten
    // call costs time, never a wrong answer.
    void notePointLists();

private:
    // The box around a triangle's point list, in the coordinates' own precision, and how
    // many points it covers.
    struct ListBox {
        float lower[3] = {0, 0, 0};
        float upper[3] = {0, 0, 0};
        std::size_t count = 0;
    };

    // A triangle's plane as a unit normal and offset, where its shape lets the distance to it
    // be trusted.
    struct Plane {
        Vector3 normal;
        double offset = 0;
        bool trusted = false;
    };

    // What settles most triangles for shadedBy without the full tests, kept together.
    struct Shortcuts {
        ListBox list;
        Plane plane;
    };

    const SceneStore& triangles;
    std::vector<Shortcuts> shortcuts; // per triangle
    RTCDeviceTy* device = nullptr;
    RTCSceneTy* scene = nullptr;
};
