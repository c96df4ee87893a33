// SPDX-License-Identifier: MIT
#pragma once
// The shower engine: four sprays of glowing particles falling under gravity
// inside the unit cube, seen by a camera circling the cube's centre.
// Plain functions over module-level state, shared by every view of the module.

#include <saverkit/point.h>

namespace shower {

constexpr int kSpraySlots = 5;   // slot 4 is kept but never used
constexpr int kSprays = 4;
constexpr int kParticles = 100;

extern float X[kSpraySlots][kParticles];
extern float Y[kSpraySlots][kParticles];
extern float Z[kSpraySlots][kParticles];
extern float addx[kSpraySlots][kParticles];
extern float addy[kSpraySlots][kParticles];
extern float addz[kSpraySlots][kParticles];
extern short vx[kSpraySlots];
extern short vz[kSpraySlots];
extern float mv;  // camera angle in degrees, 0 <= mv < 360
// Bursts of each spray since the set-up (for telling one burst from the next).
extern unsigned bursts[kSpraySlots];
extern saverkit::point cam;
extern saverkit::point camd;
extern saverkit::point upv;

// GL state, camera at angle 0 and four fresh sprays.
void Init();
// A new burst of spray i from a random point, heading towards the middle.
void startSpray(int i);
void setProjection();
void resize(int width, int height);
// One frame: turn the camera, draw and move every particle, restart the
// sprays that have fallen below the floor, glFlush.
void doRedraw();
// One frame without drawing: the same camera, motion and random numbers as
// doRedraw.
void step();
// How bright doRedraw draws a particle at this place, seen from the camera.
float brightnessAt(float x, float y, float z);

}  // namespace shower
