// SPDX-License-Identifier: MIT
#include "hanabi_draw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "hanabi_engine.h"
#include "hanabi_settings.h"

namespace fireworks {

namespace {

GLUquadric* frameQuadric = nullptr;

constexpr double kSparkRadius = 0.005;
constexpr int kSphereDivisions = 4;
constexpr float kWaterY = -1.0f;
// Half the width of the rising streak's base.
constexpr float kStreakHalfWidth = 0.002f;

// The rising head: a thin spike pointing up with its apex at the head and
// its base three quarters of the last step below it; baseY and apexY are the
// same height when it is laid on the water as a reflection.
void streakFan(const HanabiSpark& h, float apexY, float baseY) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(h.x, apexY, h.z);
    glVertex3f(h.x - kStreakHalfWidth, baseY, h.z - kStreakHalfWidth);
    glVertex3f(h.x + kStreakHalfWidth, baseY, h.z - kStreakHalfWidth);
    glVertex3f(h.x + kStreakHalfWidth, baseY, h.z + kStreakHalfWidth);
    glVertex3f(h.x - kStreakHalfWidth, baseY, h.z + kStreakHalfWidth);
    glEnd();
}

}  // namespace

bool engineDraws = true;

FrameQuadric::FrameQuadric() {
    if (!engineDraws) return;
    frameQuadric = gluNewQuadric();
    if (frameQuadric) {
        gluQuadricNormals(frameQuadric, GLU_SMOOTH);
        gluQuadricTexture(frameQuadric, GL_FALSE);
    }
}

FrameQuadric::~FrameQuadric() {
    if (frameQuadric) gluDeleteQuadric(frameQuadric);
    frameQuadric = nullptr;
}

GLUquadric* FrameQuadric::current() { return frameQuadric; }

void drawSmallSphere(float x, float y, float z, double radius) {
    if (!frameQuadric) return;
    glPushMatrix();
    glTranslatef(x, y, z);
    gluSphere(frameQuadric, radius, kSphereDivisions, kSphereDivisions);
    glPopMatrix();
}

void HanabiDraw(int shell, int index) {
    if (!engineDraws) return;
    const HanabiSpark& s = Hanabi[shell][index];
    glColor4f(s.red, s.green, s.blue, 1.0f);
    drawSmallSphere(s.x, s.y, s.z, kSparkRadius);
    if (currentView() == kHarbourView) {
        glColor4f(s.red / 2, s.green / 2, s.blue / 2, 0.5f);
        drawSmallSphere(s.x, kWaterY, s.z, kSparkRadius);
    }
}

void HanabiDraw2(int shell, int index) {
    if (!engineDraws) return;
    const HanabiSpark& h = Hanabi[shell][index];
    const float m = (h.y - h.prevY) * 0.75f;
    glColor4f(h.red, h.green, h.blue, 1.0f);
    streakFan(h, h.y, h.y - m);
    if (currentView() == kHarbourView) {
        glColor4f(h.red / 2, h.green / 2, h.blue / 2, 0.5f);
        streakFan(h, kWaterY, kWaterY);
    }
}

}  // namespace fireworks
