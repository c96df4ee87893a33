// SPDX-License-Identifier: MIT
#include "lineart_engine.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>

#include <saverkit/random.h>

#include "lineart_settings.h"
#include "lumora/fixed_projection.h"

namespace lineart {

using saverkit::lineart::frandomc;
using saverkit::lineart::frandomv;

Position p[kMaxCorners][kHistory];
float v[kMaxCorners];
short r[kMaxCorners];
float Sin[kDirections];
float Cos[kDirections];
float gred[kHistory];
float gblue[kHistory];
float ggreen[kHistory];
float TransColorR;
float TransColorG;
float TransColorB;
short ColorCounter;
short DrawNo;
saverkit::point cam = {0.0f, 0.0f, 0.1f};
saverkit::point camd = {0.0f, 0.0f, 0.0f};
saverkit::point upv = {0.0f, 1.0f, 0.0f};

namespace {

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;

// A count setting truncated to an integer within [lo, hi]. The store may hold
// anything, and the arrays must never be indexed outside their bounds.
int truncatedWithin(float value, int lo, int hi) {
    if (!(value > static_cast<float>(lo))) return lo;
    if (value >= static_cast<float>(hi)) return hi;
    return static_cast<int>(value);
}

// The corners in use and the oldest history entry shown, from the settings.
int cornerCount() { return truncatedWithin(gLines, 0, kMaxCorners); }
int firstDrawnEntry() { return kHistory - truncatedWithin(gShadowLines, 0, kHistory); }

// Switch settings are truncated like counts: anything in (-1, 1) is off.
bool switchedOn(float value) { return std::trunc(value) != 0.0f; }

// The colour glides from the current one to a random target over 128 frames.
void chooseColorTargets() {
    TransColorR = (frandomc() - gred[kCurrent]) / kColorSteps;
    TransColorB = (frandomc() - gblue[kCurrent]) / kColorSteps;
    TransColorG = (frandomc() - ggreen[kCurrent]) / kColorSteps;
}

// A bounce mirrors the direction index with a bias of 2 degrees from the exact
// mirror angle; the result stays within 0-179.
short mirroredAtSideWall(short dir) { return dir <= 90 ? 90 - dir : 270 - dir; }
short mirroredAtTopOrBottom(short dir) { return dir == 0 ? 179 : 180 - dir; }

void moveCorners(int n) {
    for (int j = 0; j < n; ++j) {
        Position& pos = p[j][kCurrent];
        pos.x += v[j] * Cos[r[j]];
        pos.y += v[j] * Sin[r[j]];
        if (pos.x < -1.0f) {
            pos.x = -1.0f;
            r[j] = mirroredAtSideWall(r[j]);
            v[j] = frandomv();
        }
        if (pos.x > 1.0f) {
            pos.x = 1.0f;
            r[j] = mirroredAtSideWall(r[j]);
            v[j] = frandomv();
        }
        if (pos.y > 1.0f) {
            pos.y = 1.0f;
            r[j] = mirroredAtTopOrBottom(r[j]);
            v[j] = frandomv();
        }
        if (pos.y < -1.0f) {
            pos.y = -1.0f;
            r[j] = mirroredAtTopOrBottom(r[j]);
            v[j] = frandomv();
        }
    }
}

void updateColor() {
    if (!switchedOn(gColorChange)) {
        ColorCounter += 1;
        if (ColorCounter > kColorSteps - 1) {
            chooseColorTargets();
            ColorCounter = 0;
        }
        gred[kCurrent] += TransColorR;
        gblue[kCurrent] += TransColorB;
        ggreen[kCurrent] += TransColorG;
    } else {
        gred[kCurrent] = frandomc();
        gblue[kCurrent] = frandomc();
        ggreen[kCurrent] = frandomc();
    }
}

// Oldest first, so the newer figures are drawn over the older ones.
void drawTrail(int n, int start) {
    const bool filled = switchedOn(gPolygon);
    for (int i = start; i < kHistory; ++i) {
        if (i <= DrawNo) continue;
        // The colour arrays are handed to GL as red, blue, green.
        glColor4f(gred[i], gblue[i], ggreen[i], 1.0f);
        float z;
        if (!filled) {
            glDisable(GL_TEXTURE_2D);
            glBegin(GL_LINE_LOOP);
            z = static_cast<float>(kHistory - i) * 0.00001f;
        } else {
            glBegin(GL_TRIANGLE_STRIP);
            z = static_cast<float>(kHistory - i) * 0.0001f;
        }
        for (int j = 0; j < n; ++j) glVertex3f(p[j][i].x, p[j][i].y, z);
        glEnd();
    }
}

// Shifts the history one entry towards the past; with fading on, each copy
// grows darker by the same factor every frame it ages.
void ageHistory(int start) {
    if (start + 1 > kCurrent) return;
    const bool fading = switchedOn(gColor);
    const float f = gShadowLines == 0.0f ? 1.0f : 1.0f - 1.0f / (gShadowLines + 1.0f);
    for (int i = start + 1; i < kHistory; ++i) {
        for (int j = 0; j < kMaxCorners; ++j) p[j][i - 1] = p[j][i];
        if (fading) {
            gred[i - 1] = gred[i] * f;
            gblue[i - 1] = gblue[i] * f;
            ggreen[i - 1] = ggreen[i] * f;
        } else {
            gred[i - 1] = gred[i];
            gblue[i - 1] = gblue[i];
            ggreen[i - 1] = ggreen[i];
        }
    }
}

void copyTrail(int n, int start, DrawnTrail* drawn) {
    drawn->corners = n;
    drawn->start = start;
    drawn->skipUpTo = DrawNo;
    drawn->filled = switchedOn(gPolygon);
    const int entries = kHistory - start;
    drawn->points.resize(static_cast<std::size_t>(entries * n));
    drawn->red.resize(static_cast<std::size_t>(entries));
    drawn->green.resize(static_cast<std::size_t>(entries));
    drawn->blue.resize(static_cast<std::size_t>(entries));
    for (int i = start; i < kHistory; ++i) {
        const auto e = static_cast<std::size_t>(i - start);
        for (int j = 0; j < n; ++j) drawn->points[e * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = p[j][i];
        // As drawTrail hands them to GL: red, blue, green.
        drawn->red[e] = gred[i];
        drawn->green[e] = gblue[i];
        drawn->blue[e] = ggreen[i];
    }
}

}  // namespace

void Init() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    cam = {0.0f, 0.0f, 0.1f};
    camd = {0.0f, 0.0f, 0.0f};
    upv = {0.0f, 1.0f, 0.0f};
    Init_draw_Lum_LineArt_Convert();
}

void Init_draw_Lum_LineArt_Convert() {
    for (int i = 0; i < kDirections; ++i) {
        double angle = (2 * i + 1) * kPi / 180.0;
        Sin[i] = static_cast<float>(-std::sin(angle));
        Cos[i] = static_cast<float>(std::cos(angle));
    }
    for (int j = 0; j < kMaxCorners; ++j) {
        p[j][kCurrent].x = frandomc();
        p[j][kCurrent].y = frandomc();
        v[j] = frandomv();
        r[j] = static_cast<short>(std::rand() % kDirections);
    }
    gred[kCurrent] = frandomc();
    gblue[kCurrent] = frandomc();
    ggreen[kCurrent] = frandomc();
    for (int j = 0; j < kMaxCorners; ++j)
        for (int i = 0; i < kCurrent; ++i) p[j][i] = p[j][kCurrent];
    for (int i = 0; i < kCurrent; ++i) {
        gred[i] = gred[kCurrent];
        gblue[i] = gblue[kCurrent];
        ggreen[i] = ggreen[kCurrent];
    }
    ColorCounter = 0;
    chooseColorTargets();
    DrawNo = kCurrent - 1;
}

void setProjection() {
    loadIdentityProjection();
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);
    doDraw_Lum_LineArt_Convert();
    glFlush();
}

void doDraw_Lum_LineArt_Convert() {
    const int n = cornerCount();
    const int start = firstDrawnEntry();
    moveCorners(n);
    updateColor();
    drawTrail(n, start);
    if (DrawNo > -1) DrawNo -= 1;
    ageHistory(start);
}

void step(DrawnTrail* drawn) {
    const int n = cornerCount();
    const int start = firstDrawnEntry();
    moveCorners(n);
    updateColor();
    copyTrail(n, start, drawn);
    if (DrawNo > -1) DrawNo -= 1;
    ageHistory(start);
}

}  // namespace lineart
