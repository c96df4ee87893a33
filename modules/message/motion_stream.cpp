// SPDX-License-Identifier: MIT
// Motion 1: a stream of characters from the distance along a trail.
#include <cmath>
#include <cstdlib>

#include <saverkit/random.h>

#include "motions.h"

namespace message {

namespace type1 {
MesChar pt[kMaxCharacters];
MesChar content[kPlaces];
float zz = 0.0f;
int index1 = 0;
int type = 0;
float rr = 0.0f, gg = 0.0f, bb = 0.0f;
}  // namespace type1

namespace {

using namespace type1;
using saverkit::message::SSRandomFloatBetween;

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr float kPi = 3.14159f;
constexpr float kEye = 2.0f;
constexpr float kHalfSize = 0.9f;
constexpr float kSwing = 4.0f;       // amplitude of the sideways swing
constexpr float kSwingTurns = 6.0f;  // full periods of the swing along the trail
constexpr int kEmptyPlacesAfter = 6; // gap between the last character and the next pass

void newPassColour() {
    rr = SSRandomFloatBetween(0.5f, 1.0f);
    gg = SSRandomFloatBetween(0.5f, 1.0f);
    bb = SSRandomFloatBetween(0.5f, 1.0f);
}

// Place 0 takes character index1 in the current variant and colour.
void enter(int index) {
    content[0].charIndex = index;
    content[0].variant = type;
    content[0].red = rr;
    content[0].green = gg;
    content[0].blue = bb;
    pt[index].x = 0.0f;
    pt[index].y = 0.0f;
    pt[index].z = -1.0f;
}

void startUp() {
    index1 = 0;
    for (MesChar& place : content) place.charIndex = -1;
    newPassColour();
    enter(0);
    zz = 0.0f;
}

void drawTrail() {
    for (int i = 0; i < kPlaces; ++i) {
        const MesChar& place = content[i];
        if (place.charIndex < 0) continue;
        float z = static_cast<float>(i) - static_cast<float>(kPlaces) + zz;
        float t = (static_cast<float>(i) + zz) / static_cast<float>(kPlaces);
        float a = t * 360.0f * kSwingTurns;
        float w = kSwing * std::sin(a * kPi / 180.0f);
        const MesChar& base = pt[place.charIndex];
        float cx = base.x, cy = base.y;
        switch (place.variant) {
            case 0: cy += w; break;
            case 1: cx += w; break;
            case 2: cx += w, cy += w; break;
            case 3: cx -= w, cy += w; break;
            default: break;
        }
        shared::drawCharacter(place.charIndex, cx, cy, z, kHalfSize, place, t);
    }
}

void advance() {
    if (zz < 1.0f) {
        zz += 0.5f;
        return;
    }
    zz = 0.0f;
    for (int k = kPlaces - 1; k >= 1; --k) content[k] = content[k - 1];
    // index1 runs on past the last character through the empty places
    // (n ... n + 5), then the next pass begins in a new variant and colour.
    if (index1 < n + kEmptyPlacesAfter - 1) {
        ++index1;
    } else {
        index1 = 0;
        type = std::rand() % 4;
        newPassColour();
    }
    if (index1 < n) {
        enter(index1);
    } else {
        content[0].charIndex = -1;
    }
}

}  // namespace

void Draw_Type1_Main(const std::string& text) {
    n = shared::characterCountOf(text);
    if (shared::startUpDue(1.0)) startUp();
    shared::lookFrom(kEye);
    drawTrail();
    advance();
}

}  // namespace message
