// SPDX-License-Identifier: MIT
// The harbour of view 1: the sky stars, the rippling water, the skyline
// across the water and its reflection.
#include <GL/gl.h>

#include <cmath>

#include <saverkit/random.h>

#include "hanabi_draw.h"
#include "harbour_scene.h"

namespace fireworks {

using saverkit::fireworks::SSRandomFloatBetween;

float suimenDeg = 0;
float starX[kStars], starY[kStars], starZ[kStars];
float starColorR[kStars], starColorG[kStars], starColorB[kStars];
unsigned char starFirst = 1;
int starRedraw = 0;

namespace {

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;
constexpr double kStarRadius = 0.01;

// The water: 19 strips between 20 rows, z from -2 to 1.8, whose edges sway
// sideways with a phase that shifts 18 degrees from row to row.
constexpr int kWaterRows = 20;
constexpr float kWaterY = -1.01f;
constexpr float kWaterNear = -2.0f;
constexpr float kRowDepth = 0.2f;
constexpr float kWaterHalfWidth = 10.0f;
constexpr float kSwayAmplitude = 0.05f;
constexpr float kRipplePerFrame = 15.0f;  // a full cycle every 24 frames

// Where the skyline stands and the reflection lies; the picture shows from
// the waterline at t = 0.218 up.
constexpr float kWaterline = 0.218f;
constexpr float kSkylineHalfWidth = 1.8f;
constexpr float kSkylineFoot = -1.0f;
constexpr float kSkylineTop = 0.9f;
constexpr float kSkylineZ = -2.0f;
constexpr float kReflectionNearZ = 0.5f;

void placeStar(int i) {
    starX[i] = SSRandomFloatBetween(-10, 10);
    starY[i] = SSRandomFloatBetween(-1, 10);
    starZ[i] = SSRandomFloatBetween(-2, -10);
    starColorR[i] = SSRandomFloatBetween(0.3f, 0.6f);
    starColorG[i] = SSRandomFloatBetween(0.3f, 0.6f);
    starColorB[i] = SSRandomFloatBetween(0.3f, 0.6f);
}

float sway(int row) {
    return static_cast<float>(kSwayAmplitude * std::sin((suimenDeg + row * 360.0f / kWaterRows) * kPi / 180));
}

void drawWater() {
    glBindTexture(GL_TEXTURE_2D, ftc_texture[kSuimenTexture]);
    for (int i = 0; i < kWaterRows - 1; ++i) {
        const float w0 = sway(i), w1 = sway(i + 1);
        const float z0 = kWaterNear + kRowDepth * static_cast<float>(i);
        const float z1 = kWaterNear + kRowDepth * static_cast<float>(i + 1);
        const float t0 = static_cast<float>(i) / kWaterRows, t1 = static_cast<float>(i + 1) / kWaterRows;
        glBegin(GL_TRIANGLE_FAN);
        glColor4f(0, 0, 0.5f, 1);
        glTexCoord2f(0, t0);
        glVertex3f(-kWaterHalfWidth + w0, kWaterY, z0);
        glTexCoord2f(0, t1);
        glVertex3f(-kWaterHalfWidth + w1, kWaterY, z1);
        glTexCoord2f(1, t1);
        glVertex3f(kWaterHalfWidth + w1, kWaterY, z1);
        glTexCoord2f(1, t0);
        glVertex3f(kWaterHalfWidth + w0, kWaterY, z0);
        glEnd();
    }
}

void drawSkyline() {
    glBindTexture(GL_TEXTURE_2D, ftc_texture[kSkylineTexture]);
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(0.8f, 0.8f, 0.3f, 1);
    glTexCoord2f(0, kWaterline);
    glVertex3f(-kSkylineHalfWidth, kSkylineFoot, kSkylineZ);
    glTexCoord2f(1, kWaterline);
    glVertex3f(kSkylineHalfWidth, kSkylineFoot, kSkylineZ);
    glTexCoord2f(1, 1);
    glVertex3f(kSkylineHalfWidth, kSkylineTop, kSkylineZ);
    glTexCoord2f(0, 1);
    glVertex3f(-kSkylineHalfWidth, kSkylineTop, kSkylineZ);
    glEnd();
}

// Flat on the water from the skyline's foot towards the viewer, the picture
// running the other way, so it mirrors the skyline.
void drawReflection() {
    glBindTexture(GL_TEXTURE_2D, ftc_texture[kReflectionTexture]);
    glBegin(GL_QUADS);
    glColor4f(0.2f, 0.2f, 0.1f, 0.4f);
    glTexCoord2f(0, 1);
    glVertex3f(-kSkylineHalfWidth, kSkylineFoot, kReflectionNearZ);
    glTexCoord2f(1, 1);
    glVertex3f(kSkylineHalfWidth, kSkylineFoot, kReflectionNearZ);
    glTexCoord2f(1, kWaterline);
    glVertex3f(kSkylineHalfWidth, kSkylineFoot, kSkylineZ);
    glTexCoord2f(0, kWaterline);
    glVertex3f(-kSkylineHalfWidth, kSkylineFoot, kSkylineZ);
    glEnd();
}

}  // namespace

void drawStar() {
    if (starFirst) {
        starFirst = 0;
        for (int i = 0; i < kStars; ++i) placeStar(i);
    }
    if (engineDraws) {
        for (int i = 0; i < kStars; ++i) {
            glColor4f(starColorR[i], starColorG[i], starColorB[i], 1);
            drawSmallSphere(starX[i], starY[i], starZ[i], kStarRadius);
        }
    }
    // One star a frame jumps to a new place: each once every 100 frames.
    placeStar(starRedraw);
    starRedraw = starRedraw >= kStars - 1 ? 0 : starRedraw + 1;
}

void drawSuimen() {
    drawStar();
    if (engineDraws) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        drawWater();
        glDisable(GL_TEXTURE_2D);
    }
    suimenDeg += kRipplePerFrame;
    if (suimenDeg >= 360) suimenDeg -= 360;
    if (!engineDraws) return;

    glEnable(GL_TEXTURE_2D);
    drawSkyline();
    drawReflection();
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace fireworks
