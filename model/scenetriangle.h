#pragma once

#include "model/point.h"

#include <vector>

// One model triangle as stored: its corners and, for analysed ones, its sample mesh.
struct SceneTriangle {
    int faceIndex = 0;
    int index = 0;
    bool visible = false;
    Point corner0;
    Point corner1;
    Point corner2;
    bool analysed = false;
    std::vector<Point> points;
    std::vector<SubTriangle> subTriangles;

    SceneTriangle() = default;
    SceneTriangle(int face, int position, bool isAnalysed, const Point& v0, const Point& v1,
                  const Point& v2)
        : faceIndex(face), index(position), corner0(v0), corner1(v1), corner2(v2),
          analysed(isAnalysed), points{v0, v1, v2}
    {
    }
};

// The ordered store of all model triangles; element i has index i.
using SceneStore = std::vector<SceneTriangle>;

// The process-wide store that the program fills once from the model file.
extern SceneStore sceneTriangles;
