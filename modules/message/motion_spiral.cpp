// SPDX-License-Identifier: MIT
// Motion 4: a coil; the head circles while descending, the others follow in
// its track, and once the whole coil has passed the bottom it winds back from
// right to left.
#include <cmath>

#include <saverkit/random.h>

#include "motions.h"

namespace message {

namespace type4 {
MesChar pt[kMaxCharacters];
int mode = 0;
unsigned char reset = 0;
}  // namespace type4

namespace {

using namespace type4;
using saverkit::message::SSRandomFloatBetween;

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr float kPi = 3.14159f;
constexpr double kNearPlane = 10.0;
constexpr float kEye = 11.1f;
constexpr float kHalfSize = 0.25f;
constexpr float kStep = 1.0f / 36.0f;   // along the coil's axis per frame
constexpr float kTurn = 20.0f;          // degrees round the axis per frame
constexpr float kStart = 1.75f;         // where a pass starts along its axis
constexpr float kEnd = -1.5f;           // a pass ends when the last character passes this
constexpr float kStartRadius = 2.0f;
constexpr float kStartDepth = -1.5f;

enum Mode { kDescending = 0, kMovingLeft = 1 };

float radians(float degrees) { return degrees * kPi / 180.0f; }

void restartCoil() {
    MesChar colour{};
    colour.red = SSRandomFloatBetween(0.5f, 1.0f);
    colour.green = SSRandomFloatBetween(0.5f, 1.0f);
    colour.blue = SSRandomFloatBetween(0.5f, 1.0f);
    for (int k = 0; k < n; ++k) {
        MesChar& c = pt[k];
        if (mode == kDescending) {
            c.angleX = 0.0f, c.angleY = 180.0f, c.angleZ = 0.0f;
            c.x = kStartRadius * std::sin(radians(180.0f));
            c.y = kStart;
            c.z = kStartRadius * std::cos(radians(180.0f)) + kStartDepth;
            c.velX = 0.0f, c.velY = kStep, c.velZ = 0.0f;
        } else {
            c.angleX = 180.0f, c.angleY = 0.0f, c.angleZ = 0.0f;
            c.x = kStart;
            c.y = kStartRadius * std::sin(radians(180.0f));
            c.z = kStartRadius * std::cos(radians(180.0f)) + kStartDepth;
            c.velX = kStep, c.velY = 0.0f, c.velZ = 0.0f;
        }
        c.red = colour.red, c.green = colour.green, c.blue = colour.blue;
    }
    reset = 0;
}

void placeHead() {
    MesChar& head = pt[0];
    if (mode == kDescending) {
        head.x = std::sin(radians(head.angleY));
        head.z = std::cos(radians(head.angleY));
    } else {
        head.y = std::sin(radians(head.angleX));
        head.z = std::cos(radians(head.angleX));
    }
}

void draw() {
    int order[kMaxCharacters];
    paintersOrder(pt, n, order);
    for (int m = 0; m < n; ++m) {
        const MesChar& c = pt[order[m]];
        shared::drawCharacter(order[m], c.x, c.y, c.z, kHalfSize, c, (c.z + 1.0f) / 2.0f);
    }
}

void advanceHead() {
    MesChar& head = pt[0];
    const MesChar& last = pt[n - 1];
    if (mode == kDescending) {
        head.y -= head.velY;
        if (last.y < kEnd) {
            mode = kMovingLeft;
            reset = 1;
        }
        head.angleY -= kTurn;
        if (head.angleY < 0.0f) head.angleY += 360.0f;
    } else {
        head.x -= head.velX;
        if (last.x < kEnd) {
            mode = kDescending;
            reset = 1;
        }
        head.angleX += kTurn;
    }
}

void startUp() {
    reset = 1;
    mode = kDescending;
}

}  // namespace

void Draw_Type4_Main(const std::string& text) {
    n = shared::characterCountOf(text);
    if (shared::startUpDue(kNearPlane)) startUp();
    shared::lookFrom(kEye);
    // Without characters there is no head and no last character to follow.
    if (n == 0) return;
    if (reset) restartCoil();
    placeHead();
    draw();
    for (int k = n - 1; k >= 1; --k) pt[k] = pt[k - 1];
    advanceHead();
}

}  // namespace message
