#pragma once

#include "viewer/textblock.h"

#include <QFont>
#include <QSize>

class QPainter;

// The font of the information block: Verdana where installed, else a CJK face (Verdana has no
// Chinese glyphs of its own), at 12 pixels so that the block leaves most of a small view free.
QFont textPanelFont();

// Black text on translucent white panels, legible on any background and in either scheme: the
// settings at the top left; the legend, a colour swatch before each line, at the top right, or
// below the settings when the view is too narrow for both. The line pitch is the font's height.
void paintTextPanels(QPainter& painter, const TextBlock& block, const QSize& area);
