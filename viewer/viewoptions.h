#pragma once

// The preset views; their values are the side numbers of the right-button pick.
enum ViewSideOption : int {
    ViewReset = 0,
    ViewTop = 1,
    ViewBottom = 2,
    ViewFront = 3,
    ViewBack = 4,
    ViewLeft = 5,
    ViewRight = 6,
};

// What a mouse drag does.
enum MouseAtionMode : int {
    MouseIdle = 0,
    MouseSelect = 1,
    MouseRotate = 2,
    MousePan = 3,
};

// Compared as unsigned, so negative values count as out of range too.
inline bool isViewSide(int side)
{
    return static_cast<unsigned>(side) <= static_cast<unsigned>(ViewRight);
}
