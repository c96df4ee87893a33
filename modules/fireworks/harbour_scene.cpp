// SPDX-License-Identifier: MIT
#include "harbour_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <optional>
#include <string>

#include <lumora/module_support.h>
#include <saverkit/texture.h>

#include "hanabi_draw.h"
#include "hanabi_engine.h"
#include "hanabi_settings.h"
#include "lumora/fixed_projection.h"

namespace fireworks {

unsigned ftc_texture[kTextureNames];
float camx, camy, camz;
float camdx, camdy, camdz;
float upvx, upvy, upvz;

namespace {

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;
constexpr float kTurnPerFrame = 0.5f;  // degrees: once round every 720 frames
constexpr float kCircleRadius = 3.01f;

// Whether ftc_texture holds names of the current context from an earlier Init.
bool texturesGenerated = false;

const char* const kPictures[] = {"suimen", "yokohama_tex2", "yokohama_tex3"};

void setCamera(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy, float uz) {
    camx = ex, camy = ey, camz = ez;
    camdx = cx, camdy = cy, camdz = cz;
    upvx = ux, upvy = uy, upvz = uz;
}

void placeCamera() {
    const double angle = rot * kPi / 180;
    switch (currentView()) {
        case kHarbourView:
            setCamera(0, 0, 4.05f, 0, 0.2f, -2, 0, 1, 0);
            break;
        case kBelowWaterView:
            // Straight up from below the water line; the picture turns with rot.
            setCamera(0, -2.5f, 0, 0, 1, 0, static_cast<float>(std::cos(angle)), 0,
                      static_cast<float>(-std::sin(angle)));
            break;
        default:
            setCamera(static_cast<float>(kCircleRadius * std::cos(angle)), 0,
                      static_cast<float>(kCircleRadius * std::sin(angle)), 0, 0, 0, 0, 1, 0);
            break;
    }
}

}  // namespace

bool Init() {
    // Each set-up makes fresh names; the previous ones are released first so
    // that resizing again and again does not pile up textures.
    if (texturesGenerated) glDeleteTextures(kTextureNames, ftc_texture);
    glGenTextures(kTextureNames, ftc_texture);
    texturesGenerated = true;
    const saverkit::TextureSet set{ftc_texture, GL_LINEAR, saverkit::TextureFailurePolicy::StopModule,
                                   LUMORA_MODULE_NAME};
    const Bundle bundle = bundleForClass();
    for (int entry = 0; entry < 3; ++entry) {
        // A picture missing from Resources is reported under the path it was looked for at.
        const std::string path = bundle.pathForResource(kPictures[entry], "cmp")
                                     .value_or(bundle.resourcePath() + "/" + kPictures[entry] + ".cmp");
        if (!saverkit::LoadTextureCMP(set, path.c_str(), entry)) return false;
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    Init_draw_Lum_Hanabi_Convert();
    return true;
}

void releaseTextures() {
    if (texturesGenerated) glDeleteTextures(kTextureNames, ftc_texture);
    texturesGenerated = false;
}

void setProjection() {
    loadFrustumProjection(-1.33, 1.33, -1, 1, 2, 100);
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    if (engineDraws) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
    }
    doDraw_Lum_Hanabi_Convert();
}

void stepWithoutDrawing() {
    const bool drew = engineDraws;
    engineDraws = false;
    doRedraw();
    engineDraws = drew;
}

void doDraw_Lum_Hanabi_Convert() {
    rot += kTurnPerFrame;
    if (rot >= 360) rot -= 360;
    placeCamera();
    if (engineDraws) gluLookAt(camx, camy, camz, camdx, camdy, camdz, upvx, upvy, upvz);

    FrameQuadric quadric;  // released when the frame ends
    if (currentView() == kHarbourView) drawSuimen();
    const int shells = shellsInPlay();
    for (int i = 0; i < shells; ++i) checkLevel(i);
    if (engineDraws) glFlush();
}

}  // namespace fireworks
