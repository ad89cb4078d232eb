#pragma once

#include "model/standardday.h"

#include <cstdint>

// Every position and direction of the system; as a sample point it also carries the point's
// sunshine state for each time step of the standard day.
struct Point {
    static constexpr int maxSteps = greatColdDay.minutes; // the longest window at 1-minute steps
    static constexpr int bitWords = maxSteps / 32;

    float x = 0;
    float y = 0;
    float z = 0;
    bool exactTest = false;
    int lastStep = -1;
    int sunSteps = 0;
    std::uint32_t sunBits[bitWords] = {};

    Point() = default;
    Point(float px, float py, float pz) : x(px), y(py), z(pz) {}
    Point(float px, float py, float pz, bool flag) : x(px), y(py), z(pz), exactTest(flag) {}
};

// One small triangle of an analysed triangle's sample mesh: indices into the owner's points.
struct SubTriangle {
    int a = 0;
    int b = 0;
    int c = 0;
    int pass = 0; // 0 first pass, 1 second pass, retiredPass once replaced by smaller ones

    SubTriangle() = default;
    SubTriangle(int pa, int pb, int pc, int tag = 0) : a(pa), b(pb), c(pc), pass(tag) {}
};

// A retired sub-triangle stays in its list, so that indices held elsewhere keep their meaning,
// but is neither evaluated nor shown.
constexpr int retiredPass = -1;

inline bool isRetired(const SubTriangle& subTriangle)
{
    return subTriangle.pass == retiredPass;
}

inline void retire(SubTriangle& subTriangle)
{
    subTriangle.pass = retiredPass;
}
