#pragma once

#include "tools/batchrun.h"

#include <QString>

// Checks, before any work, that no output of the run would overwrite the model file or another
// output, comparing real paths (links resolved; for a file not yet there, its folder's).
// Returns a message naming both paths, or an empty string when every output is distinct.
QString clashingOutputs(const BatchRunOptions& options);
