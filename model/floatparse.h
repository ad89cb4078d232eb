#pragma once

#include <QStringView>

// The value QString::toFloat gives (0 for text that is no number), many times faster for the
// plain decimals that fill model files.
float parseFloat(QStringView text);
