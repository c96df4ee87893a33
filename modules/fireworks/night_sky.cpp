// SPDX-License-Identifier: MIT
#include "night_sky.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "firework_lights.h"

namespace fireworks {

namespace {

constexpr float kDomeDistance = 60;
constexpr int kDomeSegments = 48;
// Separate from the kStars of harbour_scene.h, which is 100. Including that header here would make
// the bare name ambiguous.
constexpr int kStars = 900;

// Elevations are in degrees and must rise strictly from stop to stop, because skyColour divides by
// the gap between neighbours.
struct SkyStop {
    float elevation;
    float rgb[3];
};
// Haze over the horizon, lit from below by the city, up to a deep blue.
const SkyStop kSkyStops[] = {
    {-90, {0.10f, 0.085f, 0.15f}}, {0, {0.115f, 0.095f, 0.155f}}, {4, {0.075f, 0.068f, 0.125f}},
    {12, {0.036f, 0.04f, 0.088f}}, {30, {0.014f, 0.02f, 0.052f}}, {90, {0.004f, 0.007f, 0.024f}},
};
// Rings crowd towards the horizon because vertex colours blend linearly between them, and the
// gradient bends fastest there.
const float kDomeElevations[] = {-8, -2, 0, 1, 2, 4, 6, 9, 12, 16, 21, 30, 42, 56, 72, 90};

// The same index and salt give the same bits, so a star keeps its place and colour from frame to
// frame without being stored. Each property needs its own salt, or it would be tied to another.
unsigned hashStar(unsigned i, unsigned salt) {
    unsigned h = i * 0x27D4EB2Du + salt * 0x165667B1u;
    h ^= h >> 15;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
// Keeps 24 bits, which a float holds exactly, so the result runs from 0 to 1 with both ends
// possible.
float unit(unsigned i, unsigned salt) { return static_cast<float>(hashStar(i, salt) & 0xFFFFFFu) / 16777215.0f; }

// Azimuth 0 faces -z and 90 faces +x; the result has unit length.
void direction(double elevation, double azimuth, float* d) {
    const double e = elevation * std::numbers::pi / 180, a = azimuth * std::numbers::pi / 180;
    d[0] = static_cast<float>(std::cos(e) * std::sin(a));
    d[1] = static_cast<float>(std::sin(e));
    d[2] = static_cast<float>(-std::cos(e) * std::cos(a));
}

void domeVertex(const SkyLight& sky, float elevation, double azimuth) {
    float d[3], rgb[3];
    direction(elevation, azimuth, d);
    skyColour(elevation, rgb);
    // The flash lights the whole sky a little, most near the horizon's haze.
    const float lift = sky.flash * 0.07f * (1.2f - std::clamp(elevation, 0.0f, 90.0f) / 110);
    float x = sky.eye[0] + d[0] * kDomeDistance, y = sky.eye[1] + d[1] * kDomeDistance,
          z = sky.eye[2] + d[2] * kDomeDistance;
    // Only the position is mapped; the colour still follows the unmapped elevation.
    if (sky.map) sky.map->map(x, y, z);
    glColor3f((rgb[0] + sky.flashColour[0] * lift) * sky.brightness,
              (rgb[1] + sky.flashColour[1] * lift) * sky.brightness,
              (rgb[2] + sky.flashColour[2] * lift) * sky.brightness);
    glVertex3f(x, y, z);
}

}  // namespace

// Eases between the two stops around the elevation. At 6 degrees, between 4 and 12, t is 0.25,
// eased to about 0.156, so red is about 0.069. Outside -90 to 90 the end stops' colours hold.
void skyColour(float elevation, float* rgb) {
    const int n = sizeof(kSkyStops) / sizeof(kSkyStops[0]);
    for (int i = 1; i < n; ++i) {
        if (elevation <= kSkyStops[i].elevation || i == n - 1) {
            const SkyStop& a = kSkyStops[i - 1];
            const SkyStop& b = kSkyStops[i];
            float t = std::clamp((elevation - a.elevation) / (b.elevation - a.elevation), 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);
            for (int c = 0; c < 3; ++c) rgb[c] = a.rgb[c] + (b.rgb[c] - a.rgb[c]) * t;
            return;
        }
    }
}

void drawSkyDome(const SkyLight& sky) {
    const int rings = sizeof(kDomeElevations) / sizeof(kDomeElevations[0]);
    for (int r = 0; r + 1 < rings; ++r) {
        // Cuts the ring that straddles the lower limit: with a limit of 3, the ring from 2 to 4
        // starts at 3 and those below are skipped.
        const float low = std::max(kDomeElevations[r], sky.lowestElevation);
        const float high = kDomeElevations[r + 1];
        if (high <= low) continue;
        glBegin(GL_TRIANGLE_STRIP);
        // The extra step at 360 degrees closes the strip.
        for (int s = 0; s <= kDomeSegments; ++s) {
            const double azimuth = 360.0 * s / kDomeSegments;
            domeVertex(sky, high, azimuth);
            domeVertex(sky, low, azimuth);
        }
        glEnd();
    }
}

void gatherStars(const SkyLight& sky, GlowSprites& stars) {
    stars.setMinimumPixelRadius(1.1f);
    for (int i = 0; i < kStars; ++i) {
        const auto index = static_cast<unsigned>(i);
        // Evenly over the sky above a few degrees, fewer low down in the haze.
        const float height = 0.04f + 0.96f * unit(index, 1);
        // Equal steps of height cover equal areas of a sphere, hence the arcsine. The lowest
        // height, 0.04, lies at about 2.3 degrees.
        const double elevation = std::asin(height) * 180 / std::numbers::pi;
        const double azimuth = 360.0 * unit(index, 2);
        const float magnitude = unit(index, 3);
        // The seventh power keeps most stars faint: 0.5 gives about 0.27, 1 gives 2.85.
        float brightness = 0.25f + 2.6f * std::pow(magnitude, 7.0f);
        brightness *= std::clamp(static_cast<float>(elevation) / 10, 0.2f, 1.0f);
        // Swings between 0.56 and 1, each star at its own speed and phase so that they don't pulse
        // together.
        const float twinkle =
            0.78f + 0.22f * static_cast<float>(std::sin(sky.seconds * (1.3 + 2.4 * unit(index, 4)) +
                                                        6.283 * unit(index, 5)));
        const float tint = unit(index, 6);
        // About three stars in ten are bluish and two in ten warm.
        const float r = tint < 0.3f ? 0.8f : (tint > 0.8f ? 1.0f : 0.92f);
        const float b = tint < 0.3f ? 1.0f : (tint > 0.8f ? 0.72f : 0.92f);
        float d[3];
        direction(elevation, azimuth, d);
        float x = sky.eye[0] + d[0] * kDomeDistance, y = sky.eye[1] + d[1] * kDomeDistance,
              z = sky.eye[2] + d[2] * kDomeDistance;
        if (sky.map) sky.map->map(x, y, z);
        const float light = brightness * twinkle;
        stars.add(x, y, z, 0.05f, r * light, 0.92f * light, b * light);
    }
}

}  // namespace fireworks
