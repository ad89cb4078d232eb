#pragma once

#include "model/daruziziparameters.h"
#include "model/scenetriangle.h"

#include <QMessageBox>

#include <vector>

// Hooks for the end-to-end tests of the program. The shipped program links the empty ones of
// app/testhooks.cpp and so reads no environment; the copy the tests run links
// tests/app/testhooks.cpp instead.

// Lets the box answer itself once it is on screen.
void answerMessageForTests(QMessageBox& box);

// Writes the sample points, to compare them with the command-line tool's.
void writePointsForTests(const SceneStore& store, const DaruziziParameters& parameters,
                         const std::vector<int>& samplePointCounts);
