// SPDX-License-Identifier: MIT
#pragma once
// The line art engine: a closed figure of up to 500 corners bouncing inside
// the square from -1 to 1, followed by a trail of its earlier positions.
// Plain functions over module-level state, shared by every view of the module.

#include <vector>

#include <saverkit/point.h>

namespace lineart {

constexpr int kMaxCorners = 500;
constexpr int kHistory = 100;      // positions kept per corner; entry 99 is the current one
constexpr int kCurrent = kHistory - 1;
constexpr int kDirections = 180;   // direction index i means (2i + 1) degrees
constexpr int kColorSteps = 128;   // frames the colour takes to reach its target

struct Position {
    float x;
    float y;
};

extern Position p[kMaxCorners][kHistory];
extern float v[kMaxCorners];
extern short r[kMaxCorners];
extern float Sin[kDirections];
extern float Cos[kDirections];
extern float gred[kHistory];
extern float gblue[kHistory];
extern float ggreen[kHistory];
extern float TransColorR;
extern float TransColorG;
extern float TransColorB;
extern short ColorCounter;
extern short DrawNo;
extern saverkit::point cam;
extern saverkit::point camd;
extern saverkit::point upv;

// The trail as one frame draws it: the figures of the history entries from
// the oldest shown to the current one, with the colours they are drawn in.
struct DrawnTrail {
    int corners = 0;
    int start = kHistory;   // the oldest entry the shadow setting shows
    int skipUpTo = -1;      // entries up to this one are not drawn yet (a young trail)
    bool filled = false;    // filled strips instead of closed lines
    std::vector<Position> points;            // [(entry - start) * corners + corner]
    std::vector<float> red, green, blue;     // [entry - start], as they appear on the screen
};

// GL state, camera and a fresh figure.
void Init();
// A fresh random figure and colour; the trail starts again from nothing.
void Init_draw_Lum_LineArt_Convert();
void setProjection();
void resize(int width, int height);
// One frame: clear, camera, one step of the figure, glFlush.
void doRedraw();
// Moves the corners, updates the colour, draws the trail and ages it.
void doDraw_Lum_LineArt_Convert();
// The same frame without drawing: the same motion, colours and random
// numbers; what it would have drawn is copied into drawn.
void step(DrawnTrail* drawn);

}  // namespace lineart
