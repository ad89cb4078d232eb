#pragma once

#include <QString>

// Reads the model as the program does, prepares the analysis and prints one JSON object with
// the parameters, the triangle counts, the sun directions and the warnings shown. Returns the
// status of the first failing stage (0 success); failures are explained on standard error.
int runInfo(const QString& modelPath);
