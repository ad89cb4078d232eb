#pragma once

// Model coordinates are inches.
constexpr float inchesPerMetre = 39.37f;

// Degrees have always been turned into radians with this value, a digit short of pi; keeping
// it keeps every angle, and so every sun direction, as before.
constexpr float degreePi = 3.1415925f;
