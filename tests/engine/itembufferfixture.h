#pragma once

// Item buffers built by hand for the engine tests: painted pixel by pixel, or rasterised on
// the CPU from a sun direction, so the visibility code can be checked without OpenGL.

#include "engine/renderdata.h"
#include "model/scenetriangle.h"
#include "model/vector3.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace fixture
{

// A buffer of edge x edge pixels under identity matrices: the point (x, y, z) lies on the
// pixel whose column is (x + 1) / 2 * edge and whose row from the top is (1 - y) / 2 * edge.
inline RenderData paintedBuffer(const QImage& ids)
{
    RenderData data;
    data.image = ItemBuffer::fromImage(ids);
    data.viewport[2] = data.viewport[3] = ids.width();
    for (int i = 0; i < 4; ++i)
        data.modelView[i * 5] = data.projection[i * 5] = 1.0;
    return data;
}

inline QImage idImage(int edge, std::uint32_t id)
{
    QImage image(edge, edge, QImage::Format_ARGB32);
    image.fill(0xFF000000u | id);
    return image;
}

inline void setId(QImage& image, int column, int row, std::uint32_t id)
{
    image.setPixel(column, row, 0xFF000000u | id);
}

// The centre of a pixel of paintedBuffer, at height z.
inline Point pointOnPixel(int column, int row, int edge, float z = 0)
{
    return Point(float((column + 0.5) * 2 / edge - 1), float(1 - (row + 0.5) * 2 / edge), z);
}

inline Vector3 unit(const Vector3& a)
{
    const double size = length(a);
    return {a.x / size, a.y / size, a.z / size};
}

// The scene as an orthographic camera looking along -sun sees it: the window [-h, h]^2
// around `centre`, depth from `sceneRadius` to 3 x sceneRadius in front of an eye at
// centre + 2 sceneRadius sun, up (0, 0, 1). The matrices are the ones OpenGL's glOrtho and
// gluLookAt would give; the pixels come from plain z-buffered rasterisation at pixel centres.
inline RenderData rasterisedBuffer(const SceneStore& store, const Point& sun, const Point& centre,
                                   double h, double sceneRadius, int edge)
{
    const Vector3 forward = unit({-double(sun.x), -double(sun.y), -double(sun.z)});
    const Vector3 side = unit(crossProduct(forward, {0, 0, 1}));
    const Vector3 up = crossProduct(side, forward);
    const Vector3 c = toVector(centre);
    const Vector3 eye = {c.x - 2 * sceneRadius * forward.x, c.y - 2 * sceneRadius * forward.y,
                         c.z - 2 * sceneRadius * forward.z};
    const double near = sceneRadius;
    const double far = 3 * sceneRadius;

    // Row-major view (look-at) and orthographic matrices, multiplied as projection = O * V.
    const double view[4][4] = {{side.x, side.y, side.z, -dot(side, eye)},
                               {up.x, up.y, up.z, -dot(up, eye)},
                               {-forward.x, -forward.y, -forward.z, dot(forward, eye)},
                               {0, 0, 0, 1}};
    const double ortho[4][4] = {{1 / h, 0, 0, 0},
                                {0, 1 / h, 0, 0},
                                {0, 0, -2 / (far - near), -(far + near) / (far - near)},
                                {0, 0, 0, 1}};
    RenderData data;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += ortho[row][k] * view[k][column];
            data.projection[column * 4 + row] = sum; // OpenGL keeps matrices column-major
        }
    for (int i = 0; i < 4; ++i)
        data.modelView[i * 5] = 1.0;
    data.viewport[2] = data.viewport[3] = edge;

    // Window position (pixels from the left and from the bottom) and distance from the eye.
    const auto toWindow = [&](const Point& p) {
        const Vector3 offset = toVector(p) - eye;
        return Vector3{(dot(side, offset) / h + 1) * 0.5 * edge,
                       (dot(up, offset) / h + 1) * 0.5 * edge, dot(forward, offset)};
    };
    QImage image = idImage(edge, ItemBuffer::background);
    std::vector<double> depth(std::size_t(edge) * edge, std::numeric_limits<double>::infinity());
    for (const SceneTriangle& triangle : store) {
        const Vector3 a = toWindow(triangle.corner0);
        const Vector3 b = toWindow(triangle.corner1);
        const Vector3 v = toWindow(triangle.corner2);
        const double area = (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x);
        if (area == 0) continue;
        const auto clampedPixel = [edge](double value) {
            return int(std::clamp(value, 0.0, double(edge - 1)));
        };
        const int left = clampedPixel(std::floor(std::min({a.x, b.x, v.x})));
        const int right = clampedPixel(std::ceil(std::max({a.x, b.x, v.x})));
        const int bottom = clampedPixel(std::floor(std::min({a.y, b.y, v.y})));
        const int top = clampedPixel(std::ceil(std::max({a.y, b.y, v.y})));
        for (int bottomRow = bottom; bottomRow <= top; ++bottomRow)
            for (int column = left; column <= right; ++column) {
                const double px = column + 0.5;
                const double py = bottomRow + 0.5;
                const double wa = ((b.x - px) * (v.y - py) - (b.y - py) * (v.x - px)) / area;
                const double wb = ((v.x - px) * (a.y - py) - (v.y - py) * (a.x - px)) / area;
                const double wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const double z = wa * a.z + wb * b.z + wc * v.z;
                double& nearest = depth[std::size_t(bottomRow) * edge + column];
                if (z < nearest) {
                    nearest = z;
                    setId(image, column, edge - 1 - bottomRow, std::uint32_t(triangle.index));
                }
            }
    }
    data.image = ItemBuffer::fromImage(image);
    return data;
}

} // namespace fixture
