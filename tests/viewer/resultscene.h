#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"
#include "tests/siteparameters.h"

// A hand-made finished result: a south-facing analysed wall (y = 0) in nine vertical strips,
// west to east one per hour class 0..8; an analysed roof without a mesh (no sunshine); and, above
// the wall's east half, a surrounding square that shows only as an outline.
namespace resultscene
{

inline constexpr int sampleCount(int season)
{
    return season == 0 ? 72 : 48;
}

inline DaruziziParameters parameters(int season)
{
    DaruziziParameters p = fixture::beijingSettings(season);
    p.sampleCount = sampleCount(season);
    p.ruby_time = 2;
    p.elapsedSeconds = 13;
    p.modelCentre = Point(0, 0, 750);
    p.modelRadius = 2200;
    p.sceneRadius = 3000;
    p.itemBufferEdge = 300;
    return p;
}

inline Point sample(float x, float z, int sunSteps)
{
    Point p(x, 0, z);
    p.sunSteps = sunSteps;
    return p;
}

// Steps that give hour class `hourClass` for the season (the class is the mean hours cut).
inline int stepsForClass(int hourClass, int season)
{
    const int stepsPerHour = season == 0 ? 12 : 6;
    return hourClass * stepsPerHour;
}

inline SceneStore store(int season)
{
    SceneStore scene;
    const float west = -2000, stripWidth = 4000.0f / 9, height = 1500;
    for (int strip = 0; strip < 9; ++strip) {
        const float x0 = west + stripWidth * static_cast<float>(strip);
        const float x1 = x0 + stripWidth;
        // The short winter day has no class 7 or 8: its strips show class 6 then.
        const int steps = std::min(stepsForClass(strip, season), sampleCount(season));
        SceneTriangle piece(strip, strip, true, Point(x0, 0, 0), Point(x1, 0, 0),
                            Point(x1, 0, height));
        piece.visible = true;
        piece.points = {sample(x0, 0, steps), sample(x1, 0, steps), sample(x1, height, steps),
                        sample(x0, height, steps)};
        piece.subTriangles = {SubTriangle(0, 1, 2, 0), SubTriangle(0, 2, 3, 1)};
        scene.push_back(piece);
    }
    const int next = static_cast<int>(scene.size());
    scene.emplace_back(next, next, true, Point(-2000, 0, 1500), Point(2000, 0, 1500),
                       Point(0, 1000, 1500));
    scene.emplace_back(next + 1, next + 1, false, Point(500, -500, 1750), Point(1500, -500, 1750),
                       Point(1500, -500, 2250));
    scene.emplace_back(next + 2, next + 2, false, Point(500, -500, 1750), Point(1500, -500, 2250),
                       Point(500, -500, 2250));
    return scene;
}

} // namespace resultscene
