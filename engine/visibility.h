#pragma once

#include "engine/occlusionscene.h"
#include "engine/renderdata.h"
#include "engine/windowoutline.h"
#include "model/scenetriangle.h"

class ShadowGrid;

// Whether a sample point sees the sun at one time step. With item buffers: decided from the
// buffer where its pixel neighbourhood is conclusive, by a ray tested against the whole scene
// where it is not. Without them: by the ray alone.

// One time step as the sun sees the scene.
struct SunView {
    int step = 0;
    Point direction;                    // unit, towards the sun
    const RenderData* buffer = nullptr; // none: the ray decides every point
    const OcclusionScene* occluders = nullptr;
    const ShadowGrid* grid = nullptr; // occluders binned for this sun, when the step has them
};

// Of a triangle the buffer shows in no pixel: other faces hide it wherever, as the buffer's
// matrices project it, it holds a pixel centre clearly inside. Its points may still see the
// sun where its own face or empty pixels show around them (past the outline of what hides it),
// where two other faces meet around them (through a gap narrower than a pixel), and where it
// holds no centre around them (a sliver, a wall seen edge-on).

// Whether the triangle holds some pixel centre, and neither its own face nor empty pixels show
// anywhere near it: then none of its points sees the sun.
bool hiddenAllOver(ProjectedTriangle& triangle, const SceneStore& store);

// Of `vertices` (indices into the triangle's points), keeps those that may see the sun.
void keepPointsThatMaySeeTheSun(ProjectedTriangle& triangle, const SceneStore& store,
                                std::vector<int>& vertices);

// Decides `point` of triangle `owner` at sun.step: 1 sunlit (the step's bit is set), -1
// shadowed, 0 not evaluated (a coordinate is not a number, or evaluatedStep already equals the
// step). evaluatedStep is the caller's own record of the point's last evaluated step, so that
// concurrent workers never share it; point.lastStep keeps the latest step any worker
// evaluated. exactTests counts the points that needed the ray test (all of them without a
// buffer). projectedOwner, the owner in sun.buffer, lets the points of one triangle share its
// projection; without it the owner is projected for this point alone.
int evaluatePoint(Point& point, int& evaluatedStep, const SceneTriangle& owner, const SunView& sun,
                  const SceneStore& store, long long& exactTests,
                  ProjectedTriangle* projectedOwner = nullptr);

// A step the ray engine decides for a run of points. lastOccluder, a triangle that shaded the
// previous point at it, is kept for the first step of a run.
struct RayStep {
    SunView sun;
    int lastOccluder = -1;
};

// Decides `point` of triangle `owner` at each of `steps` (in ascending order) by the ray
// alone, as evaluatePoint would one step at a time, but writes each word of sunshine bits and
// lastStep once for all of them. Returns how many steps were decided: all, or none when a
// coordinate is not a number.
int evaluatePointByRay(Point& point, const SceneTriangle& owner, const std::vector<RayStep*>& steps,
                       long long& exactTests);
