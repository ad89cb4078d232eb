#pragma once

#include "engine/renderdata.h"
#include "model/scenetriangle.h"

#include <array>
#include <optional>

// Where points and triangles fall in an item buffer, as OpenGL drew them under the buffer's
// matrices.

struct WindowPosition {
    double x, y;
};

// A pixel of the buffer, row 0 at the top.
struct Pixel {
    int column, row;
};

// The window coordinates OpenGL gives the point, or nothing when the point lies in the
// projection's plane at infinity.
std::optional<WindowPosition> projectToWindow(const Point& p, const RenderData& data);

// The pixel the position falls in, or nothing beyond one pixel outside the buffer, where every
// neighbour is background; this also keeps huge or not-a-number positions away from the
// integer conversion.
std::optional<Pixel> pixelOf(const WindowPosition& window, const RenderData& data);
std::optional<Pixel> pixelOf(const Point& p, const RenderData& data);

WindowPosition centreOf(int column, int row, const RenderData& data);

// Pixel centres closer than this to an edge of a triangle may fall either way when drawn.
constexpr double edgeMargin = 1e-3;

// A triangle as the buffer projects it: each edge as a line that a centre the triangle holds
// clearly inside lies beyond by the margin, turned inwards whichever way the triangle winds.
struct WindowOutline {
    struct EdgeLine {
        double nx, ny, offset;
    };
    std::array<WindowPosition, 3> corners;
    std::array<EdgeLine, 3> lines;
};

// Nothing when a corner lies in the plane at infinity.
std::optional<WindowOutline> outlineOf(const SceneTriangle& triangle, const RenderData& data);

// Whether the outline holds the pixel centre clearly inside.
bool holds(const WindowOutline& outline, const WindowPosition& centre);

// A triangle's outline in one buffer, projected on first need and kept for the rest of its
// points at that step.
class ProjectedTriangle
{
public:
    ProjectedTriangle(const SceneTriangle& triangle, const RenderData& buffer)
        : triangle_(triangle), buffer_(buffer)
    {
    }
    const SceneTriangle& triangle() const { return triangle_; }
    const RenderData& buffer() const { return buffer_; }
    // Null where the triangle cannot be projected.
    const WindowOutline* outline();

private:
    const SceneTriangle& triangle_;
    const RenderData& buffer_;
    bool projected_ = false;
    std::optional<WindowOutline> outline_;
};
