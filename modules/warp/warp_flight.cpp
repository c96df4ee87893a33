// SPDX-License-Identifier: MIT
#include "warp_flight.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <lumora/clock.h>
#include <lumora/module_support.h>
#include <saverkit/random.h>
#include <saverkit/sound.h>
#include <saverkit/texture.h>

#include "sound_list.h"
#include "lumora/fixed_projection.h"

namespace warp {

float gx[kMaxStars], gy[kMaxStars], gz[kMaxStars];
float gred[kMaxStars], ggreen[kMaxStars], gblue[kMaxStars];
int32_t tex[kMaxStars];
int32_t texmv[kMaxStars];
float camx, camy, camz = 0.001f;
float atx, aty, atz;
float upx, upy = 1.0f, upz;
float rot;
std::time_t startTime;
unsigned ftc_texture[kTextureCount];

namespace {

using saverkit::warp::frandom;
using saverkit::warp::frandomabs;
namespace sound = saverkit::sound::single;

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;
constexpr std::time_t kUfoInterval = 3600;  // seconds between UFOs
constexpr float kOrbitStep = 0.2f;          // degrees per frame when circling
constexpr float kEyeDistance = 0.01f;
constexpr float kDiscRadius = 0.002f;
constexpr float kMeteorRadius = 0.02f;
constexpr float kMeteorTip = 0.005f;
constexpr float kUfoWidth = 0.04f, kUfoHeight = 0.02f;

const char* const kPictures[kTextureCount] = {"inseki", "ufo1", "ufo2", "ufo3", "ufo4"};

bool namesMade = false;
// Set when a picture could not be read: the module draws nothing more.
bool stopped = false;

// sin and cos of a = 0, step, ..., 360 degrees.
template <int Steps>
struct Ring {
    float s[Steps + 1], c[Steps + 1];
    Ring() {
        for (int k = 0; k <= Steps; ++k) {
            const double a = 360.0 / Steps * k * kPi / 180.0;
            s[k] = static_cast<float>(std::sin(a));
            c[k] = static_cast<float>(std::cos(a));
        }
    }
};
const Ring<6> kDisc;     // 60 degree steps
const Ring<12> kMeteor;  // 30 degree steps

float sinDegrees(float degrees) { return static_cast<float>(std::sin(degrees * kPi / 180.0)); }
float cosDegrees(float degrees) { return static_cast<float>(std::cos(degrees * kPi / 180.0)); }

// White in 991 cases of 1000, otherwise a random colour.
void pickBaseColour(int i) {
    if (std::rand() % 1000 <= 990) {
        gred[i] = ggreen[i] = gblue[i] = 1.0f;
    } else {
        gred[i] = frandomabs();
        ggreen[i] = frandomabs();
        gblue[i] = frandomabs();
    }
}

void placeEye(int move) {
    switch (move) {
        case 0:
            camx = 0.0f, camy = 0.0f, camz = -kEyeDistance;
            break;
        case 1:
            camx = 0.0f, camy = 0.0f, camz = kEyeDistance;
            break;
        case 2:
            rot += kOrbitStep;
            if (rot > 360.0f) rot = 0.0f;
            camx = kEyeDistance * sinDegrees(rot);
            camy = 0.0f;
            camz = kEyeDistance * cosDegrees(rot);
            break;
        default:
            break;
    }
}

// The up vector the next frame looks with. Looking back the angle runs the
// other way, so each turn setting rolls the picture the same way on screen.
void roll(int move, int turn) {
    if (move == 2) {
        upx = 0.0f, upy = 1.0f, upz = 0.0f;
        return;
    }
    const float step = gSpeed / 4.0f;
    switch (turn) {
        case 0:
            rot = move == 0 ? rot - step : rot + step;
            break;
        case 1:
            rot = 0.0f;
            break;
        case 2:
            rot = move == 0 ? rot + step : rot - step;
            break;
        default:
            break;
    }
    // Kept within one turn: the picture is the same, and a float far from 0
    // could no longer hold the step.
    rot = std::fmod(rot, 360.0f);
    if (rot < 0.0f) rot += 360.0f;
    upx = sinDegrees(rot), upy = cosDegrees(rot), upz = 0.0f;
}

void colourStar(int i, bool blueAhead) {
    const float d = gz[i] - camz;
    if (blueAhead) {
        if (d > 0.0f)
            glColor4f(1.0f - d, 1.0f - d, 1.0f, 1.0f);
        else
            glColor4f(1.0f, 1.0f + d, 1.0f + d, 1.0f);
        return;
    }
    const float fade = d > 0.0f ? 1.0f - d : 1.0f + d;
    glColor4f(gred[i] * fade, ggreen[i] * fade, gblue[i] * fade, 1.0f);
}

// A small flat disc lying across the stream.
void drawDisc(float x, float y, float z) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(x, y, z);
    for (int k = 0; k <= 6; ++k) glVertex3f(x + kDiscRadius * kDisc.s[k], y, z + kDiscRadius * kDisc.c[k]);
    glEnd();
}

// A low cone facing the viewer; its texture coordinates run past 1 and repeat.
void drawMeteor(float x, float y, float z) {
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.5f, 0.5f);
    glVertex3f(x, y, z + kMeteorTip);
    for (int k = 0; k <= 12; ++k) {
        glTexCoord2f(kMeteor.c[k] / 2.0f + 1.0f, kMeteor.s[k] / 2.0f + 1.0f);
        glVertex3f(x + kMeteorRadius * kMeteor.c[k], y + kMeteorRadius * kMeteor.s[k], z);
    }
    glEnd();
}

void drawUfo(float x, float y, float z) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x, y, z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x + kUfoWidth, y, z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + kUfoWidth, y + kUfoHeight, z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x, y + kUfoHeight, z);
    glEnd();
}

// The star has passed the far end: it comes round again at the near end, and
// once an hour it comes round as the UFO.
void wrapStar(int i, bool blueAhead) {
    gz[i] = 1.0f;
    tex[i] = 0;
    texmv[i] = 1;
    const std::time_t now = clockTime();
    if (now - startTime > kUfoInterval) {
        tex[i] = 1;
        startTime = now;
        MODULE_LOG("Comming Next UFO : %d", static_cast<int>(now + kUfoInterval));
    }
    if (!blueAhead) pickBaseColour(i);
}

}  // namespace

int starCount() {
    const int n = settingInt(gStar);
    return n < 0 ? 0 : (n > kMaxStars ? kMaxStars : n);
}

void Init_first() {
    stopped = false;
    if (namesMade) glDeleteTextures(kTextureCount, ftc_texture);
    glGenTextures(kTextureCount, ftc_texture);
    namesMade = true;
    const saverkit::TextureSet set{ftc_texture, GL_LINEAR, saverkit::TextureFailurePolicy::StopModule,
                                   LUMORA_MODULE_NAME};
    const Bundle bundle = bundleForClass();
    for (int t = 0; t < kTextureCount; ++t) {
        const std::optional<std::string> path = bundle.pathForResource(kPictures[t], "cmp");
        if (!saverkit::LoadTextureCMP(set, path ? path->c_str() : nullptr, t)) {
            stopped = true;
            return;
        }
    }
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    Init_draw_Lum_Warp();
}

void Init_draw_Lum_Warp() {
    const bool forward = settingInt(gMove) == 0;
    for (int a = 0; a < gStar && a < kMaxStars; ++a) {
        gx[a] = frandom();
        gy[a] = frandom();
        gz[a] = forward ? static_cast<float>(2 * a) / gStar - 1.0f : 2.0f * (gStar - static_cast<float>(a)) / gStar - 1.0f;
        tex[a] = 0;
        texmv[a] = 1;
        pickBaseColour(a);
    }
    rot = 0.0f;
    camx = 0.0f, camy = 0.0f, camz = 0.001f;
    atx = 0.0f, aty = 0.0f, atz = 0.0f;
    upx = 0.0f, upy = 1.0f, upz = 0.0f;
    PlayNo = 0;
    // The audio device is opened only for a list that is to play; one that
    // cannot be had switches the list off.
    sound::SoundReportLoadErrors(LUMORA_MODULE_NAME);
    if (gSound != 0.0f && sound::SoundEngineInit() != 1) gSound = 0.0f;
    startTime = clockTime();
}

void setProjection() {
    loadFrustumProjection(-0.001, 0.001, -0.001, 0.001, 0.0002, 1.0);
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    if (stopped) return;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, 0.0f);
    doDraw_Lumv_Warp();
    glFlush();
}

namespace {

// One frame of the flight: the eye moves, the picture rolls, every star moves
// on and wraps. With draw false nothing goes to GL; the state, the random
// numbers drawn and the sound list move on exactly as when drawing.
void fly(bool draw) {
    const int n = starCount();
    if (draw) glDisable(GL_TEXTURE_2D);
    const int move = settingInt(gMove);
    placeEye(move);
    // The up vector is the one the previous frame's roll computed.
    if (draw) gluLookAt(camx, camy, camz, atx, aty, atz, upx, upy, upz);
    roll(move, settingInt(gTurn));

    const bool blueAhead = settingInt(gColor) == 1;
    const bool textured = gUra != 0.0f;
    const float step = gSpeed / 1000.0f;
    for (int i = 0; i < n; ++i) {
        gz[i] -= step;
        if (draw) {
            colourStar(i, blueAhead);
            if (!textured) {
                drawDisc(gx[i], gy[i], gz[i]);
            } else {
                glEnable(GL_TEXTURE_2D);
                glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                const int picture = tex[i] >= 0 && tex[i] < kTextureCount ? tex[i] : 0;
                glBindTexture(GL_TEXTURE_2D, ftc_texture[picture]);
                if (picture == 0)
                    drawMeteor(gx[i], gy[i], gz[i]);
                else
                    drawUfo(gx[i], gy[i], gz[i]);
            }
        }
        // The UFO shows its frames 1, 2, 3, 4, 3, 2, 1, 2, ...
        if (tex[i] != 0) {
            tex[i] += texmv[i];
            if (tex[i] <= 1 || tex[i] > 3) texmv[i] = -texmv[i];
        }
        if (gz[i] < -1.0f) wrapStar(i, blueAhead);
    }
    soundListStep();
}

}  // namespace

void doDraw_Lumv_Warp() { fly(true); }

void stepFlight() {
    if (!stopped) fly(false);
}

bool flightStopped() { return stopped; }

void drawEnd() {
    namesMade = false;
    if (gSound == 0.0f) return;
    sound::SoundEnd();
    sound::SoundEngineClear();
}

}  // namespace warp
