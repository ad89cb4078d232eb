/*
 * Holds the two colour tables for the hour classes and the clear colour for the viewer and the
 * offscreen render. Both pick by a flag in the parameters. The chosen table is compiled into the
 * viewer's display lists, so changing the scheme there means rebuilding the lists.
 */
#include "viewer/colourscheme.h"

const ColourTable modernScheme = {{{255, 63, 0},
                                   {255, 191, 0},
                                   {191, 255, 0},
                                   {63, 255, 0},
                                   {0, 255, 63},
                                   {0, 255, 191},
                                   {0, 191, 255},
                                   {0, 63, 255},
                                   {63, 0, 255}}};

const ColourTable classicScheme = {{{255, 0, 0},
                                    {255, 255, 0},
                                    {0, 255, 0},
                                    {0, 255, 255},
                                    {0, 0, 255},
                                    {255, 0, 255},
                                    {0, 0, 0},
                                    {128, 128, 128},
                                    {255, 255, 255}}};

const ColourTable& colourTableFor(std::uint8_t colourSchemeFlag)
{
    // Any flag other than 1, including 0 and unexpected values, falls back to the classic table.
    return colourSchemeFlag == 1 ? modernScheme : classicScheme;
}

std::array<float, 3> backgroundColour(std::uint8_t backgroundFlag)
{
    // Byte components are divided by 255 to fit OpenGL's 0 to 1 range, e.g. 173 becomes about
    // 0.678.
    if (backgroundFlag == 1) return {173 / 255.0f, 199 / 255.0f, 141 / 255.0f};
    return {192 / 255.0f, 192 / 255.0f, 192 / 255.0f};
}
