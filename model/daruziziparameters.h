/*
 * Holds one analysis's settings, partly filled from the model file's "CONFIG" lines, together with
 * values derived from them and results.
 */
#pragma once

#include "model/calculationengine.h"
#include "model/point.h"

#include <QString>

#include <cstdint>

// Every setting and scalar result of one analysis, with the four display flags of the view.
struct DaruziziParameters {
    QString siteName;
    Point modelCentre{0, 0, 0};
    float modelRadius = 0;
    float sceneRadius = 0;
    bool is_user_define_site = false;
    int province = -1;
    int city = -1;
    float latitude = 0;
    float longitude = 0;
    int season = -1;
    float startHour = greatColdDay.startHour;
    float endHour = greatColdDay.endHour;
    int bandCount = 8;
    int sampleCount = 0;
    // Raised to at least 1 when read from the file, then turned into minIncidenceCos = cos(90° -
    // min_angle).
    float min_angle = 0;
    int min_time = 0;
    float minIncidenceCos = 0;
    // At least 0.5 once read; sampleSpacing is unitsPerMetre times it, and maxTriangleArea is that
    // spacing squared times 10000.
    float least_span = 0;
    float sampleSpacing = 0;
    float unitsPerMetre = 40.0f;
    float maxTriangleArea = 1250000.0f;
    int least_time = 0;
    int ruby_time = 0;
    int elapsedSeconds = 0;
    int itemBufferEdge = 900;
    CalculationEngine engine = CalculationEngine::itemBuffer;
    std::uint8_t colourSchemeFlag = 1;
    std::uint8_t outlineFlag = 1;
    std::uint8_t textFlag = 1;
    std::uint8_t backgroundFlag = 1;
};
