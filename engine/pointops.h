#pragma once

#include "model/scenetriangle.h"
#include "model/vector3.h"

#include <cmath>
#include <vector>

// Small operations on points and on their sunshine bits, shared by the engine's stages.

Point lerpPoint(const Point& p, const Point& q, float t);
Point cross(const Point& u, const Point& v);
// (p1 - p0) x (p2 - p0), normalised; a degenerate triangle gives not-a-number components.
Point unitNormal(const Point& p0, const Point& p1, const Point& p2);
float cosAngle(const Point& n, const Point& d);
bool isInvalid(const Point& p);
// A triangle with a corner that is not a finite number fails every exact test: it shades nothing.
bool hasFiniteCorners(const SceneTriangle& triangle);

// Points this close in every coordinate are one point of a sample mesh.
constexpr float nearPointTolerance = 0.001f;

inline bool isNear(const Point& p, const Point& q)
{
    return std::fabs(q.x - p.x) < nearPointTolerance && std::fabs(q.y - p.y) < nearPointTolerance &&
           std::fabs(q.z - p.z) < nearPointTolerance;
}

// Index of the first point near p, or -1.
int findNear(const std::vector<Point>& list, const Point& p);
int findOrAppendNear(std::vector<Point>& list, const Point& p);
// 1-based position of the first point with exactly p's coordinates, appending p when none.
int findOrAppendExact(std::vector<Point>& list, const Point& p);

// Sets bit `step` of the point's sunshine bits; safe against other threads setting other bits.
void setStep(Point& p, int step);
// Sets the given bits of the point's 32-step word `word` at once.
void setStepBits(Point& p, int word, std::uint32_t bits);
bool hasStep(const Point& p, int step);
// sunSteps := number of set bits.
void countAll(Point& p);
// sunSteps := total length of the runs of set bits among the first `steps` that are at least
// minRun long.
void countRuns(Point& p, int minRun, int steps);
