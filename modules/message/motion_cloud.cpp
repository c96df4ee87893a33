// SPDX-License-Identifier: MIT
// Motion 3: a cloud of characters that glides together to new places, tilts
// and rests, on a five-second beat of the clock.
#include <GL/gl.h>

#include <lumora/clock.h>
#include <saverkit/random.h>

#include "motions.h"

namespace message {

namespace type3 {
// Moves a cloud of characters through a cycle of resting, gliding and tilting. Each frame
// Draw_Type3_Main sets n, starts afresh if due, draws, moves one step and then lets the clock
// choose the mode. Frames drive the movement and the clock drives the changes of mode; count links
// them by limiting how many frames of a mode move anything. pt and the drawing order hold
// kMaxCharacters entries, so n must not exceed that.
MesChar pt[kMaxCharacters];
int mode = 0;
int count = 0;
std::time_t calcTime = 0;
}  // namespace type3

namespace {

using namespace type3;
using saverkit::message::SSRandomFloatBetween;
using saverkit::message::SSRandomIntBetween;

constexpr float kEye = 2.2f;
constexpr float kHalfSize = 0.5f;
constexpr int kGlideFrames = 10;
constexpr int kTiltFrames = 3;
constexpr float kTiltStep = 5.0f;  // degrees per tilting frame

enum Mode { kResting = 0, kGliding = 1, kTilting = 2 };

void startUp() {
    count = 0;
    mode = kResting;
    for (int k = 0; k < n; ++k) {
        MesChar& c = pt[k];
        c.x = SSRandomFloatBetween(-1.0f, 1.0f);
        c.y = SSRandomFloatBetween(-1.0f, 1.0f);
        c.z = SSRandomFloatBetween(-1.0f, 1.0f);
        c.angleX = c.angleY = c.angleZ = 0.0f;
        c.velX = c.velY = c.velZ = 0.0f;
        c.red = SSRandomFloatBetween(0.5f, 1.0f);
        c.green = SSRandomFloatBetween(0.5f, 1.0f);
        c.blue = SSRandomFloatBetween(0.5f, 1.0f);
        c.variant = SSRandomIntBetween(0, 1) == 0 ? 1 : -1;
    }
    calcTime = clockTime();
}

void draw() {
    int order[kMaxCharacters];
    paintersOrder(pt, n, order);
    for (int m = 0; m < n; ++m) {
        const MesChar& c = pt[order[m]];
        glPushMatrix();
        // Moving to the character first and drawing it at the origin makes it tilt about its own
        // centre.
        glTranslatef(c.x, c.y, c.z);
        glRotatef(c.angleZ, 0.0f, 0.0f, 1.0f);
        shared::drawCharacter(order[m], 0.0f, 0.0f, 0.0f, kHalfSize, c, (c.z + 1.0f) / 2.0f);
        glPopMatrix();
    }
}

// Once count reaches the mode's limit the characters stand still until followClock changes the
// mode. A full tilt is 3 frames of 5 degrees, 15 in all.
void move() {
    if (mode == kGliding && count < kGlideFrames) {
        for (int k = 0; k < n; ++k) {
            pt[k].x += pt[k].velX;
            pt[k].y += pt[k].velY;
            pt[k].z += pt[k].velZ;
        }
        ++count;
    } else if (mode == kTilting && count < kTiltFrames) {
        for (int k = 0; k < n; ++k) pt[k].angleZ += static_cast<float>(pt[k].variant) * kTiltStep;
        ++count;
    }
}

// The next step of the beat, once the clock has passed its mark.
void followClock() {
    std::time_t now = clockTime();
    // The mark itself does not count as passed. Started at second T, the cloud glides at T+1,
    // tilts at T+3, rests at T+5 and glides again at T+6, which makes the beat five seconds.
    if (now <= calcTime) return;
    std::time_t step = 0;
    if (mode == kResting) {
        for (int k = 0; k < n; ++k) {
            MesChar& c = pt[k];
            float tx = SSRandomFloatBetween(-1.0f, 1.0f);
            float ty = SSRandomFloatBetween(-1.0f, 1.0f);
            float tz = SSRandomFloatBetween(-1.0f, 1.0f);
            // The speed is worked out from where the character stands now, so a glide cut short by
            // the clock does no harm to the next one.
            c.velX = (tx - c.x) / static_cast<float>(kGlideFrames);
            c.velY = (ty - c.y) / static_cast<float>(kGlideFrames);
            c.velZ = (tz - c.z) / static_cast<float>(kGlideFrames);
        }
        count = 0;
        mode = kGliding;
        step = 1;
    } else if (mode == kGliding) {
        for (int k = 0; k < n; ++k) {
            // Each tilt goes the opposite way to the last. The old angle is kept through the rest
            // and the glide and is cleared only here.
            pt[k].variant = -pt[k].variant;
            pt[k].angleZ = 0.0f;
        }
        count = 0;
        mode = kTilting;
        step = 1;
    } else {
        mode = kResting;
        step = 0;
    }
    calcTime = now + step;
}

}  // namespace

void Draw_Type3_Main(const std::string& text) {
    n = shared::characterCountOf(text);
    if (shared::startUpDue(1.0)) startUp();
    shared::lookFrom(kEye);
    draw();
    move();
    followClock();
}

}  // namespace message
