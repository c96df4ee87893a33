// SPDX-License-Identifier: MIT
// Motion 2: a bouncing snake; the head flies around a box, the others follow.
#include <GL/gl.h>

#include <saverkit/random.h>

#include "motions.h"

namespace message {

namespace type2 {
// Flies a head character around a box and lets the others repeat its path. Each frame draws first,
// then copies every record one place down the array, then moves the head, so character k shows
// what the head was k frames earlier. Position, angle and colour all travel down the snake this
// way.
MesChar pt[kMaxCharacters];
unsigned char turning = 0;
float turnStep = 0.0f;
}  // namespace type2

namespace {

using namespace type2;
using saverkit::message::SSRandomFloatBetween;
using saverkit::message::SSRandomIntBetween;

constexpr float kEye = 2.2f;
constexpr float kHalfSize = 0.5f;
constexpr float kStartSpeed = 0.3f;
constexpr float kBounceMin = 0.01f, kBounceMax = 0.3f;
constexpr float kTurnDegrees = 15.0f;

void brightColour(MesChar& c) {
    c.red = SSRandomFloatBetween(0.5f, 1.0f);
    c.green = SSRandomFloatBetween(0.5f, 1.0f);
    c.blue = SSRandomFloatBetween(0.5f, 1.0f);
}

// Everyone starts at the centre, and the followers stay black until the head's colour reaches
// them. Their random speeds are overwritten by the copying as well; only the head's matter.
void startUp() {
    for (int k = 0; k < n; ++k) {
        MesChar& c = pt[k];
        c.x = c.y = c.z = 0.0f;
        c.angleX = c.angleY = c.angleZ = 0.0f;
        c.velX = SSRandomFloatBetween(-kStartSpeed, kStartSpeed);
        c.velY = SSRandomFloatBetween(-kStartSpeed, kStartSpeed);
        c.velZ = SSRandomFloatBetween(-kStartSpeed, kStartSpeed);
        c.red = c.green = c.blue = 0.0f;
    }
    brightColour(pt[0]);
    turning = 0;
    turnStep = 0.0f;
}

void draw() {
    int order[kMaxCharacters];
    paintersOrder(pt, n, order);
    for (int m = 0; m < n; ++m) {
        const MesChar& c = pt[order[m]];
        glPushMatrix();
        // The position is passed to drawCharacter rather than translated to first, so the angle
        // swings the character around the scene's z axis, not around its own centre.
        glRotatef(c.angleZ, 0.0f, 0.0f, 1.0f);
        shared::drawCharacter(order[m], c.x, c.y, c.z, kHalfSize, c, (c.z + 1.0f) / 2.0f);
        glPopMatrix();
    }
}

// Bounces one axis off the walls at -1 and 1; true when it bounced.
bool bounce(float position, float& velocity) {
    if (position < -1.0f) {
        // The new speed always points inward, so a character still outside after a slow bounce
        // simply bounces again and gets no further out.
        velocity = SSRandomFloatBetween(kBounceMin, kBounceMax);
        return true;
    }
    if (position > 1.0f) {
        velocity = -SSRandomFloatBetween(kBounceMin, kBounceMax);
        return true;
    }
    return false;
}

void moveHead() {
    MesChar& head = pt[0];
    head.x += head.velX;
    head.y += head.velY;
    head.z += head.velZ;
    bool bounced = bounce(head.x, head.velX);
    // bounce stands on the left of the || so that it runs for every axis, even after an earlier
    // one has bounced.
    bounced = bounce(head.y, head.velY) || bounced;
    bounced = bounce(head.z, head.velZ) || bounced;
    if (bounced) brightColour(head);

    if (!turning && SSRandomIntBetween(0, 1000) < 3) {
        turning = 1;
        turnStep = SSRandomIntBetween(0, 1) == 0 ? kTurnDegrees : -kTurnDegrees;
    }
    if (turning) {
        head.angleZ += turnStep;
        // The test is for more than a full circle: 24 steps of 15 degrees reach exactly 360, and
        // the 25th goes over and sets the angle back to 0.
        if (head.angleZ < -360.0f || head.angleZ > 360.0f) {
            head.angleZ = 0.0f;
            turning = 0;
        }
    }
}

}  // namespace

void Draw_Type2_Main(const std::string& text) {
    n = shared::characterCountOf(text);
    if (shared::startUpDue(1.0)) startUp();
    shared::lookFrom(kEye);
    draw();
    // Runs from the tail up; the other direction would copy the head into every place.
    for (int k = n - 1; k >= 1; --k) pt[k] = pt[k - 1];
    moveHead();
}

}  // namespace message
