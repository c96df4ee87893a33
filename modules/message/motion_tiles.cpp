// SPDX-License-Identifier: MIT
// Motion 5: the characters stand in a grid like tiles; now and then a tile
// starts or stops spinning about one axis, and now and then one drops back
// and flies forward into place again.
#include <GL/gl.h>

#include <saverkit/random.h>

#include "motions.h"

namespace message {

namespace type5 {
// Lays the characters out as tiles in a square from -1 to 1 and disturbs them at random. startUp
// computes the grid and the resting places; after that each frame draws, lets events pick tiles to
// drop or spin, and has update carry the motion on. count is the frame counter that times the
// events. Tiles rest at z = 1 and keep their x and y.
MesChar pt[kMaxCharacters];
int count = 0;
int xx = 1, yy = 1;
float sizeX = 2.0f, sizeY = 2.0f;
}  // namespace type5

namespace {

using namespace type5;
using saverkit::message::SSRandomFloatBetween;
using saverkit::message::SSRandomIntBetween;

constexpr float kEye = 2.3f;
constexpr float kTileShare = 0.4f;   // half-size of a tile, in cell widths
constexpr int kMaxColumns = 15;
constexpr int kDropEvery = 50;
constexpr int kSpinEvery = 10;
constexpr int kCycle = 100;
constexpr float kFlySpeed = 0.05f;
constexpr float kSpin = 10.0f;

// Takes the smallest number of columns whose square holds n, then the fewest rows that are enough.
// Five characters give 3 columns and 2 rows, 200 give 15 and 14. With n = 0 both stay at 1, so the
// divisions below are sound.
void layOutGrid() {
    xx = kMaxColumns;
    for (int c = 1; c <= kMaxColumns; ++c) {
        if (c * c >= n) {
            xx = c;
            break;
        }
    }
    yy = xx;
    for (int r = 1; r <= xx; ++r) {
        if (xx * r >= n) {
            yy = r;
            break;
        }
    }
    sizeX = 2.0f / static_cast<float>(xx);
    sizeY = 2.0f / static_cast<float>(yy);
}

void startUp() {
    count = 0;
    layOutGrid();
    for (int k = 0; k < n; ++k) {
        MesChar& c = pt[k];
        c.red = SSRandomFloatBetween(0.5f, 1.0f);
        c.green = SSRandomFloatBetween(0.5f, 1.0f);
        c.blue = SSRandomFloatBetween(0.5f, 1.0f);
        c.angleX = c.angleY = c.angleZ = 0.0f;
        if (n == 1) {
            c.x = 0.0f;
            c.y = 0.0f;
        } else {
            // Cell centres, filled from the top left: of five characters, k = 4 lies in column 1
            // of row 1, at x = 0 and y = -0.5.
            c.x = static_cast<float>(k % xx) * sizeX - 1.0f + sizeX / 2.0f;
            c.y = 1.0f - static_cast<float>(k / xx + 1) * sizeY + sizeY / 2.0f;
        }
        c.z = 1.0f;
        c.velX = c.velY = c.velZ = 0.0f;
    }
}

void draw() {
    int order[kMaxCharacters];
    paintersOrder(pt, n, order);
    // There are never more rows than columns, so a cell is at least as high as it is wide and a
    // tile sized by the width fits both ways.
    float half = kTileShare * sizeX;
    for (int m = 0; m < n; ++m) {
        const MesChar& c = pt[order[m]];
        glPushMatrix();
        glTranslatef(c.x, c.y, c.z);
        glRotatef(c.angleZ, 0.0f, 0.0f, 1.0f);
        glRotatef(c.angleY, 0.0f, 1.0f, 0.0f);
        glRotatef(c.angleX, 1.0f, 0.0f, 0.0f);
        shared::drawCharacter(order[m], 0.0f, 0.0f, 0.0f, half, c, (c.z + 1.0f) / 2.0f);
        glPopMatrix();
    }
}

// Needs n of at least 1, since it picks an index up to n - 1.
void events() {
    if (count % kDropEvery == 0) {
        MesChar& c = pt[SSRandomIntBetween(0, n - 1)];
        c.z = -1.0f;
        // The way from -1 to 1 takes about 40 frames at this speed, so a tile is back before the
        // next drop 50 frames later.
        c.velZ = kFlySpeed;
    }
    if (count % kSpinEvery == 0) {
        MesChar& c = pt[SSRandomIntBetween(0, n - 1)];
        int choice = SSRandomIntBetween(0, 8);
        // Clearing all three first means a tile spins about one axis at most.
        c.spinX = c.spinY = c.spinZ = 0.0f;
        switch (choice) {
            case 1: c.spinX = -kSpin; break;
            case 2: c.spinX = kSpin; break;
            case 4: c.spinY = -kSpin; break;
            case 5: c.spinY = kSpin; break;
            case 7: c.spinZ = -kSpin; break;
            case 8: c.spinZ = kSpin; break;
            default: break;  // 0, 3 and 6 leave the tile at rest
        }
    }
    if (count < kCycle) {
        ++count;
    } else {
        // Goes back to 1, not 0, because 100 has already triggered both events; the next drop then
        // comes at 50, again 50 frames on. Both intervals must divide kCycle for this to hold.
        count = 1;
    }
}

// One correction is enough because a step is at most 10 degrees: 350 + 10 becomes 0, and 0 - 10
// becomes 350.
float wrapDegrees(float a) {
    if (a < 0.0f) return a + 360.0f;
    if (a >= 360.0f) return a - 360.0f;
    return a;
}

void update() {
    for (int k = 0; k < n; ++k) {
        MesChar& c = pt[k];
        if (c.z < 1.0f) {
            c.z += c.velZ;
        } else {
            // Removes any overshoot from the last step, so the tile rests at exactly 1.
            c.z = 1.0f;
            c.velZ = 0.0f;
        }
        c.angleX = wrapDegrees(c.angleX + c.spinX);
        c.angleY = wrapDegrees(c.angleY + c.spinY);
        c.angleZ = wrapDegrees(c.angleZ + c.spinZ);
    }
}

}  // namespace

void Draw_Type5_Main(const std::string& text) {
    n = shared::characterCountOf(text);
    if (shared::startUpDue(1.0)) startUp();
    shared::lookFrom(kEye);
    // Without characters there is no tile to pick for the events.
    if (n == 0) return;
    draw();
    events();
    update();
}

}  // namespace message
