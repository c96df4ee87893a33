// SPDX-License-Identifier: MIT
#pragma once

// Plain geometry in screen points, origin at the lower left like the GL viewport.
struct Size {
    double width = 0;
    double height = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Size size() const { return {width, height}; }
};

// A pointer position in screen points: v grows downward, h to the right.
struct Point {
    short v = 0;
    short h = 0;
};
