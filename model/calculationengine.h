#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How the calculation decides sunshine: item buffers drawn with OpenGL, with rays where the
// pixels cannot tell, or rays alone, which need no display.
enum class CalculationEngine { itemBuffer, raycast };

// The name used in "CONFIG engine" and on the command line.
QString engineName(CalculationEngine engine);

// The engine a name stands for; nothing for an unknown name.
std::optional<CalculationEngine> engineNamed(QStringView name);
