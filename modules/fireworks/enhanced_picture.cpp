// SPDX-License-Identifier: MIT
#include "enhanced_picture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <numbers>

#include <lumora/aspect_projection.h>
#include <lumora/look_pipeline.h>

#include "below_water_view.h"
#include "enhanced_textures.h"
#include "hanabi_settings.h"
#include "harbour_backdrop.h"
#include "harbour_panorama_geometry.h"
#include "harbour_scene.h"
#include "night_sky.h"

namespace fireworks {

namespace {

constexpr float kWaterY = -1.0f;
// The classic view volume, fitted to the picture's shape.
constexpr ViewVolume kViewVolume{-1.33, 1.33, -1, 1, 2, 100};

// The far shore picture: 12 scene units wide, 1.5 high, its water line 0.1
// above the bottom.
constexpr float kShoreTileWidth = 12;
constexpr float kShoreHeight = 1.5f;
constexpr float kShoreFoot = 0.1f;
// Round the circling view, the far shore closes the horizon in 7 tiles.
constexpr float kShoreTiles = 7;
const float kShoreRadius = static_cast<float>(kShoreTiles * kShoreTileWidth / (2 * std::numbers::pi));
constexpr float kPanoramaRadius = 12;
// Across the harbour view: the city, and the far shore behind it.
constexpr float kPanoramaDistance = 8;
constexpr float kShoreDistance = 9.6f;

// How much of each picture holds anything: the panorama's sky above the
// tallest tower is empty, its reflection fades out a little past half way
// down, the far shore's mirror image is its ridge alone.
constexpr float kPanoramaFilled = 0.63f;
constexpr float kReflectionFilled = 0.58f;
constexpr float kShoreRidgeTop = 0.45f;

// The city's lights are drawn a little past full brightness, so they bloom.
constexpr float kCityLight = 1.25f;

struct Camera {
    float eye[3], centre[3], up[3];
};

// The camera of the view, with the engine's turning angle placed at the phase.
Camera cameraFor(int view, const ShellHistory& history, double phase) {
    const float before = history.at(1).rot, after = history.at(0).rot;
    float turn = after - before;
    if (turn < -180) turn += 360;
    if (turn > 180) turn -= 360;
    const double angle = (before + turn * phase) * std::numbers::pi / 180;
    const auto c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    switch (view) {
        case kHarbourView: return {{0, 0, 4.05f}, {0, 0.2f, -2}, {0, 1, 0}};
        case kBelowWaterView: return {{0, -2.5f, 0}, {0, 1, 0}, {c, 0, -s}};
        default: return {{3.01f * c, 0, 3.01f * s}, {0, 0, 0}, {0, 1, 0}};
    }
}

// Across the harbour, the far shore is only seen past the panorama's ends,
// in a picture wider than the city (its faded ends are a part of it).
bool farShoreSeenPastTheCity(double pictureWidth, double pictureHeight, const float* eye) {
    const ViewVolume v = fitViewVolume(kViewVolume, pictureWidth, pictureHeight, AspectFit::Contain);
    const double halfWidthAtCity = v.right / v.nearZ * (kPanoramaDistance + eye[2]);
    return halfWidthAtCity > kPanoramaWidth / 2 - kPanoramaEndFade + 0.5;
}

void drawHarbourBackdrop(bool round, bool withShore, const float* eye, double seconds, const FireworkLight& light,
                         RippledReflection& reflection, RipplingWater& ripples) {
    float flashColour[3];
    const float flash = totalFlash(light.bursts, flashColour);
    BandLayout shore;
    shore.round = round;
    shore.distance = round ? kShoreRadius : kShoreDistance;
    shore.width = round ? kShoreTiles * kShoreTileWidth : 4 * kShoreTileWidth;
    shore.repeats = shore.width / kShoreTileWidth;
    BandLayout city;
    city.round = round;
    city.distance = round ? kPanoramaRadius : kPanoramaDistance;
    city.width = static_cast<float>(kPanoramaWidth);
    const float cityLight = kCityLight * (1 + 0.25f * flash);

    if (withShore) drawUprightBand(shore, enhancedTexture(kFarShoreTexture), kWaterY - kShoreFoot, kShoreHeight, 1.1f);
    WaterLight water{{eye[0], eye[1], eye[2]}, seconds, flash, {flashColour[0], flashColour[1], flashColour[2]}};
    drawWaterSurface(round, round ? kShoreRadius : -kShoreDistance, water, ftc_texture[kSuimenTexture], &ripples);
    if (withShore)
        drawMirroredBand(shore, enhancedTexture(kFarShoreTexture), (kShoreRidgeTop - kShoreFoot / kShoreHeight) * kShoreHeight,
                         kShoreFoot / kShoreHeight, kShoreRidgeTop, 0.45f, seconds, &reflection);
    drawUprightBand(city, enhancedTexture(kPanoramaTexture), static_cast<float>(kWaterY - kPanoramaWaterline),
                    static_cast<float>(kPanoramaHeight), cityLight, kPanoramaFilled);
    drawMirroredBand(city, enhancedTexture(kPanoramaReflectionTexture),
                     static_cast<float>(kPanoramaHeight) * kReflectionFilled, 1, 1 - kReflectionFilled,
                     cityLight * 0.55f, seconds, &reflection);
    drawFlashesOnWater(light.bursts, enhancedTexture(kSoftGlowTexture));
}

}  // namespace

void EnhancedPicture::setUp() {
    loadEnhancedTextures();
    history_.reset();
}

void EnhancedPicture::release() {
    releaseEnhancedTextures();
    reflection_.release();
    ripples_.release();
}

void EnhancedPicture::stepEngine() {
    if (history_.count() == 0) history_.record();
    stepWithoutDrawing();
    history_.record();
}

void EnhancedPicture::draw(LookPipeline& pipeline, const DisplayFrame& frame) {
    seconds_ += frame.elapsed > 0 ? frame.elapsed : frame.interval;
    const int view = currentView();
    const bool below = view == kBelowWaterView;

    SceneSettings scene;
    scene.clearRed = below ? 0.0f : 0.004f;
    scene.clearGreen = below ? 0.012f : 0.006f;
    scene.clearBlue = below ? 0.022f : 0.02f;
    pipeline.beginScene(scene);
    // No bloom: the sparks and the city's lamps carry their own halos, and
    // the bloom's passes would cost a fifth of the picture.

    loadFrustum(fitViewVolume(kViewVolume, pipeline.width(), pipeline.height(), AspectFit::Contain));
    const Camera cam = cameraFor(view, history_, frame.phase);
    gluLookAt(cam.eye[0], cam.eye[1], cam.eye[2], cam.centre[0], cam.centre[1], cam.centre[2], cam.up[0], cam.up[1],
              cam.up[2]);

    const SurfaceWindow window(cam.eye, seconds_);
    FireworkStyle style;
    style.shells = shellsInPlay();
    style.phase = frame.phase;
    style.seconds = seconds_;
    style.pixelScale = static_cast<float>(pipeline.pixelScale());
    style.map = below ? &window : nullptr;
    gatherFireworks(history_, style, light_);

    float flashColour[3];
    const float flash = totalFlash(light_.bursts, flashColour);
    SkyLight sky;
    const float surfaceAbove[3] = {cam.eye[0], kWaterY, cam.eye[2]};
    for (int c = 0; c < 3; ++c) {
        sky.eye[c] = below ? surfaceAbove[c] : cam.eye[c];
        sky.flashColour[c] = flashColour[c];
    }
    sky.flash = flash;
    sky.seconds = seconds_;
    sky.map = style.map;
    sky.lowestElevation = below ? 0 : -8;
    // From below, the window is the brightest thing there is.
    sky.brightness = below ? 2.4f : 1;

    if (below) {
        UnderwaterLight water{{cam.eye[0], cam.eye[1], cam.eye[2]}, seconds_, flash,
                              {flashColour[0], flashColour[1], flashColour[2]}};
        drawWaterRoundWindow(water);
        drawSkyDome(sky);
        stars_.clear();
        gatherStars(sky, stars_);
        pipeline.drawSprites(stars_);
        BandLayout shore;
        shore.round = true;
        shore.distance = kShoreRadius;
        shore.width = kShoreTiles * kShoreTileWidth;
        shore.repeats = kShoreTiles;
        shore.map = &window;
        BandLayout city = shore;
        city.distance = kPanoramaRadius;
        city.width = static_cast<float>(kPanoramaWidth);
        city.repeats = 1;
        drawUprightBand(shore, enhancedTexture(kFarShoreTexture), kWaterY - kShoreFoot, kShoreHeight, 1.1f);
        drawUprightBand(city, enhancedTexture(kPanoramaTexture), static_cast<float>(kWaterY - kPanoramaWaterline),
                        static_cast<float>(kPanoramaHeight), kCityLight * (1 + 0.25f * flash), kPanoramaFilled);
        drawWindowRipples(water, ftc_texture[kSuimenTexture]);
    } else {
        drawSkyDome(sky);
        stars_.clear();
        gatherStars(sky, stars_);
        pipeline.drawSprites(stars_);
        const bool round = view != kHarbourView;
        drawHarbourBackdrop(round, round || farShoreSeenPastTheCity(pipeline.width(), pipeline.height(), cam.eye),
                            cam.eye, seconds_, light_, reflection_, ripples_);
        // The bursts mirrored in the water, under everything that stands on it.
        FireworkStyle mirror = style;
        mirror.reflected = true;
        for (int c = 0; c < 3; ++c) mirror.eye[c] = cam.eye[c];
        mirror.farWater = view == kHarbourView ? kPanoramaDistance + cam.eye[2] : kPanoramaRadius;
        gatherFireworks(history_, mirror, mirrored_);
        pipeline.drawSprites(mirrored_.flashes);
        pipeline.drawSprites(mirrored_.points);
    }
    pipeline.drawSprites(light_.flashes);
    pipeline.drawLines(light_.trails);
    pipeline.drawSprites(light_.points);
}

}  // namespace fireworks
