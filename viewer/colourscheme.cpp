#include "viewer/colourscheme.h"

#include <cmath>

const ColourTable modernScheme = {{{255, 63, 0},
                                   {255, 191, 0},
                                   {191, 255, 0},
                                   {63, 255, 0},
                                   {0, 255, 63},
                                   {0, 255, 191},
                                   {0, 191, 255},
                                   {0, 63, 255},
                                   {0, 63, 255}}};

const ColourTable classicScheme = {{{255, 0, 0},
                                    {255, 255, 0},
                                    {0, 255, 0},
                                    {0, 255, 255},
                                    {0, 0, 255},
                                    {255, 0, 255},
                                    {0, 0, 0},
                                    {128, 128, 128},
                                    {128, 128, 128}}};

const ColourTable& colourTableFor(std::uint8_t colourSchemeFlag)
{
    return colourSchemeFlag == 1 ? modernScheme : classicScheme;
}

std::array<float, 3> backgroundColour(std::uint8_t backgroundFlag)
{
    if (backgroundFlag == 1) return {173 / 255.0f, 199 / 255.0f, 141 / 255.0f};
    return {192 / 255.0f, 192 / 255.0f, 192 / 255.0f};
}

int hourClass(int steps1, int steps2, int steps3, float span, int sampleCount)
{
    if (sampleCount <= 0) return 0; // no time steps, no sunshine
    const float hours =
        static_cast<float>(steps1 + steps2 + steps3) * span / static_cast<float>(sampleCount * 3);
    if (!(hours > 0)) return 0;
    if (hours >= 8) return 8;
    return static_cast<int>(hours);
}
