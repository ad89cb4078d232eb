/*
 * Empty hooks for the shipped program: neither does anything.
 */
#include "app/testhooks.h"

void answerMessageForTests(QMessageBox&) {}

void writePointsForTests(const SceneStore&, const DaruziziParameters&, const std::vector<int>&) {}
