#pragma once

#include "engine/occlusionscene.h"
#include "model/vector3.h"

#include <vector>

// The scene's triangles binned by where they fall when projected along one sun direction: a
// shadow ray towards that sun can only meet a triangle whose projection covers its point's.
// Each bin holds every triangle the exact test (OcclusionScene::shadedBy) could accept there,
// with room for that test's rounding, and each candidate is confirmed by it, so an answer
// equals testing every triangle of the scene in turn. Built for one time step in plain double
// arithmetic; queries may run from any number of threads at once.
class ShadowGrid
{
public:
    // Keeps a reference to the occluders, which must outlive the grid.
    ShadowGrid(const SceneStore& store, const OcclusionScene& occluders, const Point& sunDirection);

    // A triangle that shades the point from the grid's sun, or -1 (as
    // OcclusionScene::shadingTriangle).
    int shadingTriangle(const Point& point, int ownFace) const;

private:
    // A triangle's projection, widened to all that its exact test could accept.
    struct Footprint {
        double lowX = 0;
        double lowY = 0;
        double highX = 0;
        double highY = 0;
        double sunward = 0; // no point at least this far towards the sun is shaded by it
        int triangle = 0;
        int face = 0;
    };

    // The grown projected triangle's edges, each as an outward unit normal and the largest
    // value it takes inside (margin included); no bound where the outline is too flat to
    // orient.
    struct Outline {
        double normalX[3] = {0, 0, 0};
        double normalY[3] = {0, 0, 0};
        double limit[3] = {0, 0, 0};
    };

    static Outline outlineOf(const double x[3], const double y[3], double margin);
    void binFootprints();
    bool onFaceAwayFromSun(const Vector3& v0, const Vector3& v1, const Vector3& v2,
                           const Vector3& d) const;
    int cellOf(double x, double y) const;

    const OcclusionScene& occluders;
    Point sun;
    Vector3 towardsSun;
    bool binned = false; // false: the sun gives no plane to project on; ask the whole scene
    Vector3 lower;       // the box around every finite triangle, where the widening holds
    Vector3 upper;
    Vector3 acrossX; // the projection's axes, perpendicular to the sun
    Vector3 acrossY;
    double originX = 0; // the corner of the binned rectangle
    double originY = 0;
    double farX = 0;
    double farY = 0;
    double columnsPerUnit = 0;
    double rowsPerUnit = 0;
    int columns = 1;
    int rows = 1;
    std::vector<Footprint> footprints; // of the triangles some ray may meet
    std::vector<Outline> outlines;     // per footprint
    std::vector<int> binStarts;        // per cell into binEntries, and one past the last
    std::vector<int> binEntries;       // indices into footprints, bin after bin
    std::vector<int> everywhere;       // triangles whose widening has no useful bound
};
