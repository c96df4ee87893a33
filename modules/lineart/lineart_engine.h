#pragma once
// The line art engine: a closed figure of up to 500 corners bouncing inside
// the square from -1 to 1, followed by a trail of its earlier positions.
// Plain functions over module-level state, shared by every view of the module.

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

}  // namespace lineart
