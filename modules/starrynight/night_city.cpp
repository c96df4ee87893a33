// SPDX-License-Identifier: MIT
#include "night_city.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <lumora/clock.h>
#include <lumora/module_support.h>
#include <saverkit/random.h>
#include <saverkit/texture.h>

#include "starry_settings.h"
#include "lumora/fixed_projection.h"

namespace starrynight {

using saverkit::starrynight::frand;
using saverkit::starrynight::frandabs;
using saverkit::starrynight::getrand;
using saverkit::starrynight::randabs;

// Draws the animated skyline from module-level state. doRedraw clears the buffers and the matrix,
// then doDraw_Lumv_StarryNight sets the scene up again if its setting changed, places the camera
// and draws from the sky forward to the warning lights. Drawing and animating are one: the camera
// and most of the draw functions also advance their own counters, so an extra call moves the
// animation on. A mask that fails to load sets a stop flag, and frames then draw nothing until a
// set-up succeeds.
point2 starLight[kMaxStars];
starColour starColor[kMaxStars];
int starCount = 0;
int maxStarCount = 0;

float starryX = 0, starryY = 0, starryZ = 0;
float oldStarryX = 0, oldStarryY = 0, oldStarryZ = 0;
float starryMoveX = 0, starryMoveY = 0, starryMoveZ = 0;
int starryCount = 0;

int drawNo[kMaxDraw];
float zLevelPoint[kDepthLevels][kMaxDraw];
float color[kDepthLevels] = {0, 0, 0};
int drawCount = 0;
int maxDrawCount = 0;

int redMode = 0;
int redCount = 0;

float camx = 320, camy = 240, camz = 1260.0001f;
float atx = 320, aty = 240, atz = 0;
float upx = 0, upy = 1, upz = 0;
float rot = 0;
float mv = 0.5f;
int type = 0;
int zVolume = 1;

unsigned ftc_texture[1] = {0};

namespace {

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;
constexpr int kPhaseFrames = 10;  // a blink phase ends after 11 frames

bool maskLoaded = false;
bool stopped = false;

// A setting that holds a popup index, truncated; -1 for a value no int holds
// (the engine then treats it like any other value outside the popup).
int settingIndex(float value) {
    // Converting a float that int cannot hold is undefined, so the range is tested first. Both
    // bounds are exact as floats, and a NaN fails the comparisons and gives -1 too; 2.9 gives 2.
    return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : -1;
}

double radians(float degrees) { return degrees * kPi / 180.0; }

// A unit square with its lower left corner at (x, y), as the two triangles
// a fan of its four corners makes; inside glBegin(GL_TRIANGLES).
void unitSquare(float x, float y, float z) {
    glVertex3f(x, y, z);
    glVertex3f(x, y + 1, z);
    glVertex3f(x + 1, y + 1, z);
    glVertex3f(x, y, z);
    glVertex3f(x + 1, y + 1, z);
    glVertex3f(x + 1, y, z);
}

void loadMask(int sceneNumber) {
    maskLoaded = false;
    // A scene number outside the list is not a failure: the module keeps running and draw_mask
    // skips the mask.
    if (sceneNumber < 0 || sceneNumber >= kSceneCount) return;
    const Bundle bundle = bundleForClass();
    const std::string name = std::string(kSceneNames[sceneNumber]) + "_m_a";
    // A missing file is named like a present one, so the failure says which picture.
    const std::string path = bundle.pathForResource(name, "cmp").value_or(bundle.resourcePath() + "/" + name + ".cmp");
    const saverkit::TextureSet set = {ftc_texture, GL_LINEAR, saverkit::TextureFailurePolicy::StopModule,
                                      LUMORA_MODULE_NAME};
    maskLoaded = saverkit::LoadTextureCMP(set, path.c_str(), 0);
    if (!maskLoaded) stopped = true;
}

void placeCamera() {
    switch (settingIndex(gOption)) {
        case 0:
            camx = 320, camy = 240, camz = 1260.0001f;
            atx = 320, aty = 240, atz = 0;
            upx = 0, upy = 1, upz = 0;
            rot = 0;
            break;
        case 1:
            // The camera moves on a circle of radius 1260 around (320, 0) in x and z, so its
            // distance to the target stays the same. At 30 degrees it stands at x = 950, z = about
            // 1091.
            camx = static_cast<float>(320 + 1260 * std::sin(radians(rot)));
            camy = 240;
            camz = static_cast<float>(1260 * std::cos(radians(rot)));
            atx = 320, aty = 240, atz = 0;
            upx = 0, upy = 1, upz = 0;
            rot += mv;
            // The turn comes one step past the limit: 30 passes the test, 30.5 flips the step, and
            // the next frame is back at 30, which does not flip it again.
            if (rot > 30 || rot < -30) mv = -mv;
            break;
        case 2:
            // One cycle takes 183 frames. The start frame sets 1260.01; 90 steps of 2 reach
            // 1080.01 and the 91st is clamped to 1080; then 90 steps reach exactly 1260 and the
            // 91st goes past it and returns to the start phase.
            if (type == 0) {
                camx = 320, camy = 240, camz = 1260.01f;
                atx = 320, aty = 240, atz = 0;
                upx = 0, upy = 1, upz = 0;
                type = 1;
            } else if (type == 1) {
                camz -= 2;
                if (camz < 1080) {
                    camz = 1080;
                    type = 2;
                }
            } else if (type == 2) {
                camz += 2;
                if (camz > 1260) {
                    camz = 1260.0001f;
                    type = 0;
                }
            }
            break;
        default:
            break;  // the camera stays where it was
    }
}

}  // namespace

bool stoppedByFailure() { return stopped; }

void Init_first() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Texture names live in the context: a new context (a new view) needs its
    // own, and a set-up again in the same context replaces the old one.
    if (ftc_texture[0] && glIsTexture(ftc_texture[0])) glDeleteTextures(1, ftc_texture);
    // The name must exist before the scene set-up, which loads the mask into it.
    glGenTextures(1, ftc_texture);
    Init_draw_Lum_StaryNight();
}

void Init_draw_Lum_StaryNight() {
    stopped = false;
    // Kept even when no such scene exists, so that the comparison in doDraw_Lumv_StarryNight
    // matches and the set-up does not run again every frame.
    scene = settingIndex(gScene);
    std::srand(static_cast<unsigned>(clockTime()));
    loadMask(scene);
    if (stopped) return;
    loadPointLists(scene);

    std::fill(std::begin(drawNo), std::end(drawNo), 0);
    switch (settingIndex(gOption)) {
        case 0: zVolume = 1; break;
        case 1:
        case 2: zVolume = 3; break;
        // An option outside the popup keeps the previous number of depths, just as placeCamera
        // keeps the previous camera.
        default: break;
    }
    drawCount = 0;
    // With this at 0 no slot is drawn until draw_building has given it an index into the new
    // scene's list.
    maxDrawCount = 0;
    redCount = 0;
    redMode = 0;
    rot = 0;
    mv = 0.5f;
    starCount = 0;
    maxStarCount = 0;
    starryCount = 0;
    type = 0;
    // draw_mask binds no texture itself and relies on this binding.
    glBindTexture(GL_TEXTURE_2D, ftc_texture[0]);
}

void setProjection() {
    // The 640 by 480 window lies on the near plane, 1060 away. At 1260, the fixed camera's
    // distance to z = 0, the view has widened to about 761 by 571. The viewport's shape plays no
    // part, so the picture stretches with it.
    loadFrustumProjection(-320, 320, -240, 240, 1060, 3000);
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    if (stopped) return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // gluLookAt multiplies onto the current matrix, so without this reset the camera moves would
    // pile up from frame to frame.
    glLoadIdentity();
    doDraw_Lumv_StarryNight();
    glFlush();
}

void doDraw_Lumv_StarryNight() {
    if (scene != settingIndex(gScene)) {
        Init_draw_Lum_StaryNight();
        if (stopped) return;
    }
    placeCamera();
    gluLookAt(camx, camy, camz, atx, aty, atz, upx, upy, upz);
    draw_star();
    draw_starry();
    // The mask must follow the sky: its quad writes depth even where it is clear, so stars drawn
    // after it would be rejected there as well.
    draw_mask();
    draw_building();
    draw_redlight();
}

void draw_star() {
    // Stars are shifted left by 40 units at angle 0 and by about 34.6 at 30 degrees. placeCamera
    // has already advanced the angle, so in the swing this is one step ahead of the camera.
    const float s = static_cast<float>(40 * std::cos(radians(rot)));
    for (int k = 0; k < kStarsPerFrame; ++k) {
        starColour& c = starColor[starCount];
        c.r = frandabs(1);
        c.g = frandabs(1);
        c.b = frandabs(1);
        starLight[starCount].x = frand(1500) + 320;
        starLight[starCount].y = frandabs(500) + 120;
        // After slot 999 the index returns to 0, so the full count is set here; the maximum below
        // sees 999 at most.
        if (++starCount > kMaxStars - 1) {
            starCount = 0;
            maxStarCount = kMaxStars;
        }
        maxStarCount = std::max(maxStarCount, starCount);
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < maxStarCount; ++i) {
        const float x = starLight[i].x, y = starLight[i].y;
        glColor4f(starColor[i].r, starColor[i].g, starColor[i].b, 1);
        glVertex3f(x - s, y, -40);
        glVertex3f(x - s, y - 1, -40);
        glVertex3f(x - s + 2, y - 1, -40);
    }
    glEnd();
}

void draw_starry() {
    if (getrand(1000) < 10 && starryCount == 0) {
        starryCount = 10;
        starryX = static_cast<float>(randabs(640));
        starryY = static_cast<float>(randabs(160) + 320);
        starryZ = -40;
        starryMoveX = starryX > 320 ? -15 : 15;  // towards the middle
        starryMoveY = -5;
        starryMoveZ = -150;
        // With both positions equal the first triangle has no area, so a flight of 10 frames shows
        // at most nine streaks.
        oldStarryX = starryX, oldStarryY = starryY, oldStarryZ = starryZ;
    }
    if (starryCount == 0) return;
    glColor4f(1, 1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex3f(starryX, starryY, starryZ);
    glVertex3f(starryX, starryY + 2, starryZ);
    glVertex3f(oldStarryX, oldStarryY, oldStarryZ);
    glEnd();
    // Saved after drawing and before the move, so the next triangle spans exactly one step.
    oldStarryX = starryX, oldStarryY = starryY, oldStarryZ = starryZ;
    starryX += starryMoveX;
    starryY += starryMoveY;
    starryZ += starryMoveZ;
    --starryCount;
}

void draw_mask() {
    if (!maskLoaded) return;
    glEnable(GL_TEXTURE_2D);
    // Black where the mask is opaque; through blending, the sky where it is
    // clear. Its depth hides the stars behind the buildings.
    glColor4f(0, 0, 0, 1);
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0, 0);
    glVertex3f(0, 0, -30);
    glTexCoord2f(1, 0);
    glVertex3f(640, 0, -30);
    glTexCoord2f(1, 1);
    glVertex3f(640, 480, -30);
    glTexCoord2f(0, 1);
    glVertex3f(0, 480, -30);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void draw_building() {
    const int mode = settingIndex(gOption);
    for (int k = 0; k < kWindowsPerFrame && drawCount + k < kMaxDraw; ++k) {
        const int i = drawCount + k;
        // getrand needs a non-empty list; with none the slot keeps its window.
        if (pointCount > 0) drawNo[i] = static_cast<int>(getrand(static_cast<unsigned>(pointCount)));
        if (mode == 0) {
            zLevelPoint[0][i] = 0;
            color[0] = 1.0f;
        } else if (mode == 1 || mode == 2) {
            zLevelPoint[0][i] = frand(10) + 20;
            zLevelPoint[1][i] = frand(10);
            zLevelPoint[2][i] = frand(10) - 20;
            color[0] = 1.0f;
            color[1] = 0.7f;
            color[2] = 0.3f;
        }
    }
    // With no windows in the scene there is nothing to light. Slots not yet
    // in use belong far outside the view and are not drawn at all.
    if (pointCount > 0) {
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < maxDrawCount; ++i) {
            const point2& p = cashPoint[drawNo[i]];
            // Truncation puts the square on whole units: an x of 100.7 is drawn from 100 to 101.
            const float x = static_cast<float>(static_cast<int>(p.x));
            const float y = static_cast<float>(static_cast<int>(p.y));
            for (int l = 0; l < zVolume; ++l) {
                glColor4f(color[l], color[l], color[l], 1);
                unitSquare(x, y, zLevelPoint[l][i]);
            }
        }
        glEnd();
    }
    // Counted after drawing, so during the first fill new windows appear one frame later.
    drawCount += kWindowsPerFrame;
    // 15000 itself passes this test. The frame after it finds no slot to fill, reaches 15025 and
    // starts again at 0, so each round has one frame without new windows.
    if (drawCount > kMaxDraw) drawCount = 0;
    maxDrawCount = std::max(maxDrawCount, drawCount);
}

void draw_redlight() {
    float level = 0;
    ++redCount;
    switch (redMode) {
        case 0:
            level = static_cast<float>(redCount) / 10;
            // Counts 1 to 10 give 0.1 to 1.0; the 11th would give 1.1, so the level is set to 1 as
            // the phase changes. Four phases of 11 frames make a blink of 44.
            if (redCount > kPhaseFrames) redMode = 1, level = 1, redCount = 0;
            break;
        case 1:
            level = 1;
            if (redCount > kPhaseFrames) redMode = 2, redCount = 0;
            break;
        case 2:
            level = 1 - static_cast<float>(redCount) / 10;
            if (redCount > kPhaseFrames) redMode = 3, level = 0, redCount = 0;
            break;
        case 3:
            level = 0;
            if (redCount > kPhaseFrames) redMode = 0, redCount = 0;
            break;
        default:
            break;
    }
    // Tested after the counting, so the blink keeps running in this scene although no lights are
    // drawn.
    if (scene == 3) return;
    glColor4f(level, 0, 0, 1);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < redPointCount; ++i) {
        const float x = static_cast<float>(static_cast<int>(redLight[i].x));
        const float y = static_cast<float>(static_cast<int>(redLight[i].y));
        // The depths are 21, 1 and -19, each one unit in front of the middle of a window layer at
        // 20, 0 or -20.
        for (int l = 0; l < zVolume; ++l) unitSquare(x, y, static_cast<float>(21 - 20 * l));
    }
    glEnd();
}

void drawEnd() {}

}  // namespace starrynight
