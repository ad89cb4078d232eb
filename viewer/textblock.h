#pragma once

#include "model/daruziziparameters.h"
#include "viewer/colourscheme.h"

#include <QString>
#include <QStringList>

#include <vector>

// One legend line: the colour of an hour class and the hours it stands for.
struct LegendLine {
    Rgb colour = {0, 0, 0};
    QString text;
};

// The view's information: the settings, the triangle count and the timing, then the legend.
// An empty settings line stands for a gap between groups.
struct TextBlock {
    QStringList settings;
    std::vector<LegendLine> legend;
};

// The legend has one line per hour class the analysis window can give, the last one for
// surfaces sunlit at every step ("6小时" on the winter-solstice day, "8小时" on the great-cold
// day), in the colours of the chosen scheme.
TextBlock buildTextBlock(const DaruziziParameters& parameters, int triangleCount);
