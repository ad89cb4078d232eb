#pragma once

#include "model/daruziziparameters.h"
#include "viewer/colourscheme.h"

#include <QString>

#include <vector>

// One line of the information block: baseline y in widget pixels from the top, at x = 0.
struct TextLine {
    int y = 0;
    QString text;
    Rgb colour = {0, 0, 0};
};

// The settings, the triangle count, the timing and the legend (six hour classes on the
// winter-solstice day, eight otherwise) in the colours of the chosen scheme.
std::vector<TextLine> buildTextBlock(const DaruziziParameters& parameters, int triangleCount);
