#pragma once

#include <array>
#include <cstdint>

// Colours of the hour classes: entry k stands for k to k + 1 hours of sunshine, entry 8 for 8.
// Every entry differs from the others, so that no colour on screen means two classes: the
// modern scheme turns on by 30 degrees of hue per class, the classic one ends in white.
using Rgb = std::array<int, 3>;
using ColourTable = std::array<Rgb, 9>;

extern const ColourTable modernScheme;
extern const ColourTable classicScheme;
// Outlines of the surroundings.
constexpr Rgb neutralGrey = {128, 128, 128};

// The table the display flag selects: 1 the modern scheme, otherwise the classic one.
const ColourTable& colourTableFor(std::uint8_t colourSchemeFlag);

// Clear colour (red, green, blue; alpha 1): green-grey when the flag is 1, else grey.
std::array<float, 3> backgroundColour(std::uint8_t backgroundFlag);
