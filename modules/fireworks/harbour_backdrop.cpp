// SPDX-License-Identifier: MIT
#include "harbour_backdrop.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "night_sky.h"

namespace fireworks {

namespace {

constexpr float kWaterY = -1.0f;

// A point along the band (s from 0 at its left end to 1 at its right), at height y.
void bandPoint(const BandLayout& band, double s, float y, float* p) {
    if (band.round) {
        const double a = band.centreAngle * std::numbers::pi / 180 + (s - 0.5) * band.width / band.distance;
        p[0] = static_cast<float>(band.distance * std::sin(a));
        p[2] = static_cast<float>(-band.distance * std::cos(a));
    } else {
        p[0] = static_cast<float>((s - 0.5) * band.width);
        p[2] = -band.distance;
    }
    p[1] = y;
    if (band.map) band.map->map(p[0], p[1], p[2]);
}

int bandColumns(const BandLayout& band) {
    if (!band.round) return 1;
    // About a column every 3 degrees keeps the circle round.
    return std::max(2, static_cast<int>(band.width / band.distance * 180 / std::numbers::pi / 3));
}

void beginPicture(unsigned texture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void endPicture() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// How far the ripples push a strip of the reflection sideways, in scene
// units, at a depth (0 at the water line, 1 at the far end) and time.
float rippleShift(double depth, double seconds) {
    return static_cast<float>(0.035 * (0.25 + 2.5 * depth) *
                              (std::sin(seconds * 1.7 + depth * 47) * 0.65 + std::sin(seconds * 2.9 - depth * 83 + 1.3) * 0.35));
}

// The water's colour seen at this distance: deep water, plus the sky it
// mirrors, more of it the more grazing the view (the water reflects little
// straight down and nearly everything towards the horizon).
void waterColour(const WaterLight& water, float x, float z, float* rgb) {
    const float dx = x - water.eye[0], dz = z - water.eye[2], dy = water.eye[1] - kWaterY;
    const float distance = std::sqrt(dx * dx + dz * dz + dy * dy);
    const float cosine = std::clamp(dy / std::max(distance, 1e-3f), 0.0f, 1.0f);
    const float reflectance = 0.02f + 0.98f * std::pow(1 - cosine, 5.0f);
    float sky[3];
    skyColour(static_cast<float>(std::asin(cosine) * 180 / std::numbers::pi), sky);
    const float lift = water.flash * 0.05f;
    for (int c = 0; c < 3; ++c) rgb[c] = (sky[c] + water.flashColour[c] * lift) * reflectance * 0.9f;
    rgb[0] += 0.003f;
    rgb[1] += 0.006f;
    rgb[2] += 0.013f;
}

// The grid of the water: rows from the near edge out to far; round: rings.
template <typename Vertex>
void waterGrid(bool round, float far, Vertex vertex) {
    constexpr int kRows = 28, kColumns = 40;
    for (int r = 0; r < kRows; ++r) {
        // Rows closer together far away, where the colour changes fastest.
        auto at = [&](int row) {
            const double t = static_cast<double>(row) / kRows;
            return round ? far * std::sqrt(t) : 6.0 - (6.0 - far) * (1 - (1 - t) * (1 - t));
        };
        const double a = at(r), b = at(r + 1);
        glBegin(GL_TRIANGLE_STRIP);
        for (int c = 0; c <= kColumns; ++c) {
            const double s = static_cast<double>(c) / kColumns;
            if (round) {
                const double angle = s * 2 * std::numbers::pi;
                vertex(static_cast<float>(b * std::sin(angle)), static_cast<float>(-b * std::cos(angle)));
                vertex(static_cast<float>(a * std::sin(angle)), static_cast<float>(-a * std::cos(angle)));
            } else {
                const auto x = static_cast<float>((s - 0.5) * 80);
                vertex(x, static_cast<float>(b));
                vertex(x, static_cast<float>(a));
            }
        }
        glEnd();
    }
}

}  // namespace

void drawUprightBand(const BandLayout& band, unsigned texture, float foot, float height, float light, float vTop) {
    if (!texture) return;
    beginPicture(texture);
    glColor4f(light, light, light, 1);
    const int columns = bandColumns(band);
    glBegin(GL_TRIANGLE_STRIP);
    for (int c = 0; c <= columns; ++c) {
        const double s = static_cast<double>(c) / columns;
        const auto u = static_cast<float>(s * band.repeats);
        float p[3];
        bandPoint(band, s, foot + height * vTop, p);
        glTexCoord2f(u, vTop);
        glVertex3fv(p);
        bandPoint(band, s, foot, p);
        glTexCoord2f(u, 0);
        glVertex3fv(p);
    }
    glEnd();
    endPicture();
}

void drawMirroredBand(const BandLayout& band, unsigned texture, float depth, float vTop, float vBottom, float light,
                      double seconds, RippledReflection* program) {
    if (!texture) return;
    constexpr int kStrips = RippledReflection::kStrips;
    // Each strip sways as one, so the reflection breaks into bands.
    float shifts[kStrips];
    for (int r = 0; r < kStrips; ++r)
        shifts[r] = static_cast<float>(rippleShift(static_cast<double>(r) / kStrips, seconds) / band.width *
                                       band.repeats);
    beginPicture(texture);
    glColor4f(light, light, light, 1);
    const int columns = bandColumns(band);
    // A mapped band bends between its rows, so it keeps its strips.
    if (program && !band.map && program->use(shifts, vTop, vBottom)) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int c = 0; c <= columns; ++c) {
            const double s = static_cast<double>(c) / columns;
            const auto u = static_cast<float>(s * band.repeats);
            float p[3];
            bandPoint(band, s, kWaterY, p);
            glTexCoord2f(u, 0);
            glVertex3fv(p);
            bandPoint(band, s, kWaterY - depth, p);
            glTexCoord2f(u, 1);
            glVertex3fv(p);
        }
        glEnd();
        program->finish();
        endPicture();
        return;
    }
    for (int r = 0; r < kStrips; ++r) {
        const double d0 = static_cast<double>(r) / kStrips, d1 = static_cast<double>(r + 1) / kStrips;
        glBegin(GL_TRIANGLE_STRIP);
        for (int c = 0; c <= columns; ++c) {
            const double s = static_cast<double>(c) / columns;
            const auto u = static_cast<float>(s * band.repeats + shifts[r]);
            float p[3];
            bandPoint(band, s, static_cast<float>(kWaterY - d0 * depth), p);
            glTexCoord2f(u, static_cast<float>(vTop + (vBottom - vTop) * d0));
            glVertex3fv(p);
            bandPoint(band, s, static_cast<float>(kWaterY - d1 * depth), p);
            glTexCoord2f(u, static_cast<float>(vTop + (vBottom - vTop) * d1));
            glVertex3fv(p);
        }
        glEnd();
    }
    endPicture();
}

void drawWaterSurface(bool round, float far, const WaterLight& water, unsigned rippleTexture, RipplingWater* program) {
    // The ripples: the water picture drifting slowly, added faintly round
    // the eye and fading out further off, where it would only shimmer (and
    // cost pixels for nothing).
    const auto drift = static_cast<float>(std::fmod(water.seconds * 0.03, 1.0));
    constexpr float kReach = 7;
    if (program && program->use(rippleTexture, water.eye[0], water.eye[2], kReach, drift)) {
        waterGrid(round, far, [&](float x, float z) {
            float rgb[3];
            waterColour(water, x, z, rgb);
            glColor3fv(rgb);
            glTexCoord2f(x, z);
            glVertex3f(x, kWaterY, z);
        });
        program->finish();
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    waterGrid(round, far, [&](float x, float z) {
        float rgb[3];
        waterColour(water, x, z, rgb);
        glColor3fv(rgb);
        glVertex3f(x, kWaterY, z);
    });
    if (!rippleTexture) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, rippleTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    constexpr int kCells = 14;
    for (int j = 0; j < kCells; ++j) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i <= kCells; ++i) {
            for (int row : {j + 1, j}) {
                const float dx = kReach * (2.0f * static_cast<float>(i) / kCells - 1);
                const float dz = kReach * (2.0f * static_cast<float>(row) / kCells - 1);
                const float x = water.eye[0] + dx, z = water.eye[2] + dz;
                const float near = std::clamp(1 - std::sqrt(dx * dx + dz * dz) / kReach, 0.0f, 1.0f);
                const float k = 0.24f * near * near;
                glColor3f(k * 0.35f, k * 0.45f, k * 0.7f);
                glTexCoord2f(x * 0.22f + drift, z * 0.45f - drift * 0.6f);
                glVertex3f(x, kWaterY, z);
            }
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void drawFlashesOnWater(const std::vector<BurstFlash>& bursts, unsigned glowTexture) {
    if (!glowTexture || bursts.empty()) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glowTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBegin(GL_QUADS);
    for (const BurstFlash& f : bursts) {
        // Wider and softer the higher the burst stands over the water.
        const float reach = 1.4f + 1.2f * (f.y - kWaterY);
        const float k = 0.35f * f.strength;
        glColor3f(f.r * k, f.g * k, f.b * k);
        glTexCoord2f(0, 0);
        glVertex3f(f.x - reach, kWaterY + 0.002f, f.z + reach);
        glTexCoord2f(1, 0);
        glVertex3f(f.x + reach, kWaterY + 0.002f, f.z + reach);
        glTexCoord2f(1, 1);
        glVertex3f(f.x + reach, kWaterY + 0.002f, f.z - reach);
        glTexCoord2f(0, 1);
        glVertex3f(f.x - reach, kWaterY + 0.002f, f.z - reach);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

}  // namespace fireworks
