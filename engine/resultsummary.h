#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <vector>

// Hours of sunshine of a point, from its counted steps and the window.
double sunshineHours(const Point& point, const DaruziziParameters& parameters);

// How much of something (area, sample points) gets at least 1, 2 and 3 hours of sunshine.
struct SunshineTally {
    double total = 0;
    double reaching[3] = {0, 0, 0};
};

// Adds `amount` with `hours` of sunshine to the tally.
void addToTally(SunshineTally& tally, double hours, double amount);

// The part of the tally that reaches at least `hours` (1 to 3); 0 for an empty tally.
double reachingShare(const SunshineTally& tally, int hours);

// The sampled area of one analysed face, in square metres, by hours of sunshine.
struct FaceSunshine {
    int face = 0;
    SunshineTally area;
};

// What a finished analysis amounts to: counts over the store and, per analysed face in index
// order, the area of its live sub-triangles by their mean sunshine hours.
struct ResultSummary {
    long long triangles = 0;
    long long visibleTriangles = 0;
    long long samplePoints = 0; // band-boundary points excluded
    long long subTriangles = 0; // live ones of analysed triangles
    std::vector<FaceSunshine> faces;
};

ResultSummary summariseResult(const SceneStore& store, const DaruziziParameters& parameters,
                              const std::vector<int>& samplePointCounts);
