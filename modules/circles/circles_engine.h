// SPDX-License-Identifier: MIT
#pragma once
// The circles engine: four flat discs that drift, grow and flicker, drawn
// over everything drawn before (the screen is cleared only at set-up).

#include "saverkit/point.h"

namespace circles {

constexpr int kDiscs = 4;
constexpr int kSlots = 5;  // slot 4 is never used

extern float X[kSlots], Y[kSlots], Z[kSlots], R[kSlots];
extern float addx[kSlots], addy[kSlots], addr[kSlots];
extern saverkit::point cam, camd, upv;
extern float gSpeed;
// The colour each disc was given in the last frame (drawn or stepped).
extern float drawnRed[kSlots], drawnGreen[kSlots], drawnBlue[kSlots];

void Init();
void setProjection();
void resize(int width, int height);
void doRedraw();
// One frame without drawing: the same random numbers, colours and motion as
// doRedraw.
void step();
// Gives disc i a new place, size and motion.
void createDisc(int i);

}  // namespace circles
