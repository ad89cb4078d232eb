/*
 * Places scene points in an item buffer's pixels through its model-view and projection matrices
 * and viewport, as OpenGL does, and tests whether a projected triangle clearly holds a pixel
 * centre. projectToWindow feeds both pixelOf and outlineOf, and ProjectedTriangle keeps one
 * outline per triangle and buffer for its points to share.
 */
#include "engine/windowoutline.h"

#include <cmath>

std::optional<WindowPosition> projectToWindow(const Point& p, const RenderData& data)
{
    // Column-major matrices, as OpenGL keeps them.
    const double object[4] = {p.x, p.y, p.z, 1.0};
    double eye[4];
    double clip[4];
    for (int row = 0; row < 4; ++row) {
        eye[row] = 0;
        for (int column = 0; column < 4; ++column)
            eye[row] += data.modelView[column * 4 + row] * object[column];
    }
    for (int row = 0; row < 4; ++row) {
        clip[row] = 0;
        for (int column = 0; column < 4; ++column)
            clip[row] += data.projection[column * 4 + row] * eye[column];
    }
    if (clip[3] == 0.0) return std::nullopt;
    const double ndcX = clip[0] / clip[3];
    const double ndcY = clip[1] / clip[3];
    return WindowPosition{data.viewport[0] + data.viewport[2] * (ndcX + 1) * 0.5,
                          data.viewport[1] + data.viewport[3] * (ndcY + 1) * 0.5};
}

std::optional<Pixel> pixelOf(const WindowPosition& window, const RenderData& data)
{
    const int edge = data.image.edge();
    const double column = std::trunc(window.x);
    // Window y counts up from the bottom and rows count down from the top: y 0.3 in a 512-pixel
    // buffer gives row trunc(511.7) = 511.
    const double row = std::trunc(edge - window.y);
    if (!(column >= -1 && column <= edge && row >= -1 && row <= edge)) return std::nullopt;
    return Pixel{int(column), int(row)};
}

std::optional<Pixel> pixelOf(const Point& p, const RenderData& data)
{
    const std::optional<WindowPosition> window = projectToWindow(p, data);
    if (!window) return std::nullopt;
    return pixelOf(*window, data);
}

WindowPosition centreOf(int column, int row, const RenderData& data)
{
    return {column + 0.5, data.image.edge() - row - 0.5};
}

std::optional<WindowOutline> outlineOf(const SceneTriangle& triangle, const RenderData& data)
{
    const std::optional<WindowPosition> a = projectToWindow(triangle.corner0, data);
    const std::optional<WindowPosition> b = projectToWindow(triangle.corner1, data);
    const std::optional<WindowPosition> c = projectToWindow(triangle.corner2, data);
    if (!a || !b || !c) return std::nullopt;
    WindowOutline outline;
    outline.corners = {*a, *b, *c};
    // Twice the signed area, positive when the corners run counter-clockwise in window
    // coordinates.
    const double area = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
    const double inward = area > 0 ? 1 : -1;
    for (std::size_t i = 0; i < 3; ++i) {
        const WindowPosition& from = outline.corners[i];
        const WindowPosition& to = outline.corners[(i + 1) % 3];
        // The edge direction is turned a quarter to the left, and flipped for clockwise corners,
        // so the normal points inwards. The margin is scaled by the normal's length so that it
        // stays in window units.
        const double nx = -inward * (to.y - from.y);
        const double ny = inward * (to.x - from.x);
        outline.lines[i] = {nx, ny, nx * from.x + ny * from.y + edgeMargin * std::hypot(nx, ny)};
    }
    return outline;
}

bool holds(const WindowOutline& outline, const WindowPosition& centre)
{
    for (const WindowOutline::EdgeLine& line : outline.lines)
        if (!(line.nx * centre.x + line.ny * centre.y > line.offset)) return false;
    return true;
}

const WindowOutline* ProjectedTriangle::outline()
{
    // projected_ tells an outline not yet tried from one that failed, so a failed projection is
    // not repeated.
    if (!projected_) {
        outline_ = outlineOf(triangle_, buffer_);
        projected_ = true;
    }
    return outline_ ? &*outline_ : nullptr;
}
