// SPDX-License-Identifier: MIT
#include "night_city_enhanced.h"
#define GL_GLEXT_PROTOTYPES 1

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include <lumora/glow.h>
#include <lumora/index_hash.h>
#include <lumora/look_pipeline.h>

#include "night_city.h"
#include "skyline_data.h"
#include "starry_settings.h"

namespace starrynight {

namespace {

// The picture shows this much of the skyline's plane across its width, so
// the 640 units of city span more than nine tenths of it at any landscape
// shape; its lower edge sits just under the street.
constexpr float kShownWidth = 700;
constexpr float kStreetBelow = 0.5f;
constexpr float kLookedAt = 1260;  // the fixed camera's distance to the city

// Colours, linear light.
constexpr float kSkyTop[3] = {0.004f, 0.006f, 0.020f};
constexpr float kSkyHorizon[3] = {0.035f, 0.038f, 0.075f};
constexpr float kHaze[3] = {0.075f, 0.052f, 0.045f};
constexpr float kBodyTop[3] = {0.020f, 0.023f, 0.036f};
constexpr float kBodyBottom[3] = {0.006f, 0.007f, 0.012f};
constexpr float kRim[3] = {0.12f, 0.13f, 0.20f};

// A window: a bright core and a faint, wider glow, in skyline units.
constexpr float kCoreRadius = 0.78f, kCoreBrightness = 1.7f;
constexpr float kGlowRadius = 3.0f, kGlowBrightness = 0.22f;
// Below this radius in pixels a window's glow is drawn as one sprite with
// its core, at least this large.
constexpr float kSmallestGlowPixels = 1.5f, kOneSpritePixels = 1.2f;


float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }
float smooth(float x) {
    x = clamp01(x);
    return x * x * (3 - 2 * x);
}

int truncated(float value) {
    if (!(value > -2147483648.0f && value < 2147483647.0f)) return 0;
    return static_cast<int>(value);
}

// The level the warning lights were drawn at in the engine's last frame.
float redLevel() {
    switch (redMode) {
        case 0: return redCount / 10.0f;  // fading in (0 just after the dark phase)
        case 1: return 1.0f;
        case 2: return redCount == 0 ? 1.0f : 1 - redCount / 10.0f;  // 0: just after the lit phase
        default: return 0.0f;
    }
}

// A window's light: most warm, some a cool white, a few the flicker of a
// screen. Fixed per window, from its place in the skyline.
void windowColour(uint32_t window, double clock, float* r, float* g, float* b) {
    const float kind = indexHash(window, 11), level = 0.45f + 0.55f * indexHash(window, 12);
    if (kind < 0.62f) {
        const float warmth = indexHash(window, 13);
        *r = 1.0f * level, *g = (0.62f + 0.16f * warmth) * level, *b = (0.28f + 0.16f * warmth) * level;
    } else if (kind < 0.92f) {
        *r = 0.78f * level, *g = 0.86f * level, *b = 1.0f * level;
    } else {
        const float t = static_cast<float>(clock) * (2.0f + 3.0f * indexHash(window, 14));
        const float flicker = 0.55f + 0.25f * std::sin(t) + 0.2f * std::sin(t * 2.7f + 1.3f);
        *r = 0.40f * flicker, *g = 0.50f * flicker, *b = 0.78f * flicker;
    }
}

// The mask as a body: the colour from the vertices, the coverage from the
// mask's alpha, so the texture's own colour plays no part.
void useMaskAsCoverage() {
    glBindTexture(GL_TEXTURE_2D, ftc_texture[0]);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

void maskQuad(float dx, float dy, float z, const float top[3], const float bottom[3]) {
    glBegin(GL_QUADS);
    glColor4f(bottom[0], bottom[1], bottom[2], 1);
    glTexCoord2f(0, 0);
    glVertex3f(dx, dy, z);
    glTexCoord2f(1, 0);
    glVertex3f(640 + dx, dy, z);
    glColor4f(top[0], top[1], top[2], 1);
    glTexCoord2f(1, 1);
    glVertex3f(640 + dx, 480 + dy, z);
    glTexCoord2f(0, 1);
    glVertex3f(dx, 480 + dy, z);
    glEnd();
}

}  // namespace

void EnhancedCity::reset() {
    ticks_ = 0;
    shown_.assign(kMaxDraw, -1);
    previous_.assign(kMaxDraw, -1);
    changedAt_.assign(kMaxDraw, -100);
    previousMax_ = 0;
    lightsScene_ = -1;
    eye_[0] = eyePrevious_[0] = camx, eye_[1] = eyePrevious_[1] = camy, eye_[2] = eyePrevious_[2] = camz;
    red_ = redPrevious_ = 0;
}

void EnhancedCity::afterEngineFrame() {
    if (shown_.size() != static_cast<size_t>(kMaxDraw)) reset();
    ++ticks_;
    // Slots the engine lights from now on, or that now show another window.
    const int lit = std::min(maxDrawCount, kMaxDraw);
    for (int i = 0; i < lit; ++i) {
        const int window = drawNo[i];
        if (shown_[i] != window || i >= previousMax_) {
            previous_[i] = i < previousMax_ ? shown_[i] : -1;
            shown_[i] = window;
            changedAt_[i] = ticks_;
        }
    }
    previousMax_ = lit;
    for (int k = 0; k < 3; ++k) eyePrevious_[k] = eye_[k];
    eye_[0] = camx, eye_[1] = camy, eye_[2] = camz;
    if (ticks_ == 1)
        for (int k = 0; k < 3; ++k) eyePrevious_[k] = eye_[k];
    redPrevious_ = ticks_ == 1 ? redLevel() : red_;
    red_ = redLevel();
}

// One light per cluster of light pixels: the pixels of a roof light lie
// side by side in the picture, and one round glow reads better than a block.
void EnhancedCity::gatherLights() {
    lightsScene_ = scene;
    lightsCount_ = redPointCount;
    lights_.clear();
    std::map<std::pair<int, int>, std::pair<int, std::pair<float, float>>> cells;
    const int count = std::min(redPointCount, kMaxRedLights);
    for (int i = 0; i < count; ++i) {
        const int cx = truncated(redLight[i].x) / 4, cy = truncated(redLight[i].y) / 5;
        auto& cell = cells[{cx, cy}];
        cell.first += 1;
        cell.second.first += redLight[i].x;
        cell.second.second += redLight[i].y;
    }
    for (const auto& [key, cell] : cells) {
        const float n = static_cast<float>(cell.first);
        lights_.push_back({cell.second.first / n + 0.5f, cell.second.second / n + 0.5f, 1.2f + 0.25f * std::min(n, 8.0f)});
    }
}

void EnhancedCity::draw(LookPipeline& pipeline, const DisplayFrame& frame) {
    if (stoppedByFailure() || ticks_ == 0) return;
    if (lightsScene_ != scene || lightsCount_ != redPointCount) gatherLights();
    clock_ += frame.elapsed;
    const float phase = static_cast<float>(clamp01(static_cast<float>(frame.phase)));

    SceneSettings settings;
    settings.highRange = true;
    settings.depth = true;
    pipeline.beginScene(settings);
    pipeline.setBloom({0.45f, 0.9f});
    const int width = pipeline.width(), height = pipeline.height();
    if (width <= 0 || height <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);

    // The sky: deep blue overhead to a lighter, violet horizon.
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_QUADS);
    glColor3fv(kSkyHorizon);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glColor3fv(kSkyTop);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();

    // The camera between the engine's last two frames, with a view that
    // fits the city to the picture's shape instead of stretching it.
    float eye[3];
    for (int k = 0; k < 3; ++k) eye[k] = eyePrevious_[k] + (eye_[k] - eyePrevious_[k]) * phase;
    const double nearZ = 400, farZ = 4000;
    const double perUnit = nearZ / kLookedAt;
    const double halfWidth = kShownWidth / 2 * perUnit;
    const double shownHeight = kShownWidth / aspect;
    const double bottom = (-kStreetBelow - 240) * perUnit;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-halfWidth, halfWidth, bottom, bottom + shownHeight * perUnit, nearZ, farZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye[0], eye[1], eye[2], 320, 240, 0, 0, 1, 0);

    // Haze over the horizon: the city's light in the air, behind it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBegin(GL_QUADS);
    glColor3fv(kHaze);
    glVertex3f(-1600, -60, -60);
    glVertex3f(2240, -60, -60);
    glColor3f(0, 0, 0);
    glVertex3f(2240, 260, -60);
    glVertex3f(-1600, 260, -60);
    glEnd();

    // The building bodies: opaque, dark, lighter towards the tops, with a rim
    // of sky light along their upper edges (a copy of the mask a little
    // higher, behind). A wide street below keeps the picture's foot filled.
    const float bodyZ = -1.0f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    useMaskAsCoverage();
    // Where the mask is clear the rim adds nothing: those pixels are not blended.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    maskQuad(0, 1.1f, bodyZ - 0.5f, kRim, kRim);
    glDepthMask(GL_TRUE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.02f);
    maskQuad(0, 0, bodyZ, kBodyTop, kBodyBottom);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glColor3fv(kBodyBottom);
    glVertex3f(-1600, -400, bodyZ);
    glVertex3f(2240, -400, bodyZ);
    glVertex3f(2240, 0.5f, bodyZ);
    glVertex3f(-1600, 0.5f, bodyZ);
    glEnd();
    glDisable(GL_BLEND);

    // Stars: soft points that come and go as the engine replaces them,
    // twinkling; hidden behind the buildings by the depth test.
    GlowSprites& stars = stars_;
    stars.clear();
    stars.reserve(kMaxStars);
    const int starsUp = std::min(maxStarCount, kMaxStars);
    for (int i = 0; i < starsUp; ++i) {
        // Frames since the engine placed the star (it places 10 a frame).
        const float age = static_cast<float>((starCount - i + 2 * kMaxStars - 1) % kMaxStars) / kStarsPerFrame + phase;
        float shown = smooth(age / 1.5f);
        if (maxStarCount >= kMaxStars) shown *= smooth((kMaxStars / kStarsPerFrame - age) / 3.0f);
        const uint32_t id = static_cast<uint32_t>(i) * 7919u + static_cast<uint32_t>(starLight[i].x * 13.0f);
        const float twinkle = 0.75f + 0.25f * std::sin(static_cast<float>(clock_) * (1.5f + 2.5f * indexHash(id, 1)) +
                                                        6.28f * indexHash(id, 2));
        const float light = shown * twinkle * (0.25f + 0.6f * indexHash(id, 3) * indexHash(id, 3));
        const starColour& c = starColor[i];
        const float r = 0.75f + 0.25f * c.r, g = 0.75f + 0.25f * c.g, b = 0.8f + 0.2f * c.b;
        stars.add(starLight[i].x - 40.0f, starLight[i].y, -40, 1.6f + 1.4f * indexHash(id, 4), r * light, g * light,
                  b * light);
    }
    pipeline.drawSprites(stars);

    // The shooting star: a glowing head with a tail fading behind it.
    if (starryCount > 0) {
        const float hx = oldStarryX + starryMoveX * phase, hy = oldStarryY + starryMoveY * phase,
                    hz = oldStarryZ + starryMoveZ * phase;
        FeatheredLines tail;
        tail.setWidth(1.2f, 1.6f);
        tail.add({hx, hy, hz, 1.6f, 1.6f, 1.8f, 1}, {hx - starryMoveX * 3, hy - starryMoveY * 3, hz - starryMoveZ * 3,
                                                   0.4f, 0.5f, 0.9f, 0});
        pipeline.drawLines(tail);
        GlowSprites head;
        head.add(hx, hy, hz, 3.0f, 2.0f, 2.0f, 2.2f);
        pipeline.drawSprites(head);
    }

    // Windows: a bright core and a faint glow each, fading on and off over
    // one engine frame, on the face of their building. The engine's copies
    // at other depths (its parallax) would float off the walls or lie inside
    // the buildings, so every window is drawn once, just in front of the body.
    // Several slots often show the same window: its light adds up, so each
    // window is drawn once with the sum of its slots' levels.
    const int lit = std::min(maxDrawCount, kMaxDraw);
    windowLevel_.resize(static_cast<size_t>(std::max(pointCount, 0)), 0.0f);
    litWindows_.clear();
    auto addWindow = [&](int window, float level) {
        if (window < 0 || window >= pointCount || level <= 0.0f) return;
        float& sum = windowLevel_[static_cast<size_t>(window)];
        if (sum == 0.0f) litWindows_.push_back(window);
        sum += level;
    };
    for (int i = 0; i < lit; ++i) {
        const float since = static_cast<float>(ticks_ - changedAt_[i]) + phase;
        const float in = since >= 1 ? 1.0f : smooth(since);
        addWindow(shown_[i], in);
        if (in < 1) addWindow(previous_[i], 1 - in);
    }
    // In a small picture several windows fall on one pixel, and a window's
    // core and glow are both smaller than the smallest sprite drawn: the
    // windows of a square of the skyline's grid no wider than a pixel are
    // drawn as one sprite at their centre of light, and core and glow as
    // one sprite holding the light of both. The squares belong to the city,
    // not to the picture, so a moving camera does not shuffle them.
    const float pixelsPerUnit = static_cast<float>(width) / kShownWidth;
    int cell = 1;
    while (cell < 8 && 2.0f * static_cast<float>(cell) * pixelsPerUnit <= 1.0f) cell *= 2;
    const bool oneSprite = kGlowRadius * pixelsPerUnit < kSmallestGlowPixels;
    const int columns = kPictureWidth / cell + 1, rows = kPictureHeight / cell + 1;
    cellOf_.assign(static_cast<size_t>(columns * rows), -1);
    cells_.clear();
    for (const int window : litWindows_) {
        float& level = windowLevel_[static_cast<size_t>(window)];
        const point2& p = cashPoint[window];
        const int px = std::clamp(truncated(p.x), 0, kPictureWidth - 1), py = std::clamp(truncated(p.y), 0, kPictureHeight - 1);
        float r, g, b;
        windowColour(static_cast<uint32_t>(window), clock_, &r, &g, &b);
        r *= level, g *= level, b *= level;
        level = 0.0f;
        int& index = cellOf_[static_cast<size_t>(py / cell * columns + px / cell)];
        if (index < 0) {
            index = static_cast<int>(cells_.size());
            cells_.push_back({});
        }
        WindowCell& c = cells_[static_cast<size_t>(index)];
        const float weight = r + g + b;
        c.x += weight * (static_cast<float>(px) + 0.5f);
        c.y += weight * (static_cast<float>(py) + 0.5f);
        c.weight += weight;
        c.r += r, c.g += g, c.b += b;
    }
    cores_.clear();
    glows_.clear();
    cores_.reserve(cells_.size());
    glows_.reserve(cells_.size());
    cores_.setMinimumPixelRadius(0.9f);
    glows_.setMinimumPixelRadius(oneSprite ? kOneSpritePixels : kSmallestGlowPixels);
    // The core's light spread over the glow's disc: the same light, dimmer
    // by the ratio of the areas.
    const float coreInGlow = kCoreBrightness * (kCoreRadius / kGlowRadius) * (kCoreRadius / kGlowRadius);
    const float z = bodyZ + 0.5f;
    for (const WindowCell& c : cells_) {
        if (!(c.weight > 0.0f)) continue;
        const float x = c.x / c.weight, y = c.y / c.weight;
        if (oneSprite) {
            const float k = kGlowBrightness + coreInGlow;
            glows_.add(x, y, z, kGlowRadius, k * c.r, k * c.g, k * c.b);
            continue;
        }
        cores_.add(x, y, z, kCoreRadius, kCoreBrightness * c.r, kCoreBrightness * c.g, kCoreBrightness * c.b);
        glows_.add(x, y, z, kGlowRadius, kGlowBrightness * c.r, kGlowBrightness * c.g, kGlowBrightness * c.b);
    }
    // Windows and warning lights lie in front of every body: they need no
    // depth test.
    glDisable(GL_DEPTH_TEST);
    pipeline.drawSprites(glows_);
    pipeline.drawSprites(cores_);

    // Warning lights: round, red, pulsing with the engine's blink, eased.
    if (scene != 3 && !lights_.empty()) {
        const float level = redPrevious_ + (red_ - redPrevious_) * phase;
        const float pulse = smooth(level);
        GlowSprites reds;
        for (const Light& l : lights_) {
            const float z = bodyZ + 1.0f;
            reds.add(l.x, l.y, z, l.size * 1.2f, 2.4f * pulse, 0.16f * pulse, 0.08f * pulse);
            reds.add(l.x, l.y, z, l.size * 5.0f, 0.45f * pulse, 0.03f * pulse, 0.02f * pulse);
            // Dark, a light still shows as a dim ember.
            reds.add(l.x, l.y, z, l.size * 0.8f, 0.08f, 0.01f, 0.01f);
        }
        pipeline.drawSprites(reds);
    }
}

}  // namespace starrynight
