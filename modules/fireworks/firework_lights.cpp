// SPDX-License-Identifier: MIT
#include "firework_lights.h"

#include <algorithm>
#include <cmath>

namespace fireworks {

namespace {

constexpr int kRising = 2;
constexpr int kBursting = 3;
constexpr float kWaterY = -1.0f;

// How the light of a spark is drawn, in scene units and scene brightness
// (above 1 blooms).
constexpr float kCoreRadius = 0.011f;
constexpr float kHaloRadius = 0.045f;
constexpr float kCoreLight = 1.5f;
constexpr float kHaloLight = 0.42f;
constexpr float kTrailLight = 0.8f;
// A trail reaches back this many engine frames, fading to nothing.
constexpr float kTrailFrames = 1.7f;
// Sparks go out over their last engine frames instead of vanishing.
constexpr float kGoOutFrames = 2.5f;
// A burst is white-hot for its first engine frames.
constexpr float kWhiteHotFrames = 1.2f;
// The flash fades by e every this many engine frames.
constexpr float kFlashFrames = 0.9f;
constexpr float kReflectionLight = 0.45f;

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

unsigned hashIndex(unsigned a, unsigned b) {
    unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
float hashUnit(unsigned a, unsigned b) { return static_cast<float>(hashIndex(a, b) & 0xFFFFu) / 65535.0f; }

struct Place {
    float x, y, z;
};

class Builder {
public:
    Builder(const FireworkStyle& style, FireworkLight& light) : style_(style), light_(light) {}

    // A point as it is drawn: mirrored in the water and rippled, then
    // mapped; gain is how much of its light is seen there.
    bool place(Place p, unsigned seed, Place& out, float& gain) const {
        gain = 1;
        if (p.y < kWaterY) return false;  // under the water line: hidden
        if (style_.reflected) {
            const float height = p.y - style_.eye[1];
            p.y = style_.eye[1] - height;
            const float dx = p.x - style_.eye[0], dz = p.z - style_.eye[2];
            const float below = height / std::max(std::sqrt(dx * dx + dz * dz), 0.1f);
            const float waterLine = (style_.eye[1] - kWaterY) / style_.farWater;
            gain = std::clamp((below - waterLine) / (0.6f * waterLine), 0.0f, 1.0f);
            if (gain <= 0) return false;
            // The ripples push the image sideways, more the lower it lies, and break its light.
            const double t = style_.seconds;
            const double wave = std::sin(t * 2.3 + p.y * 9.0 + hashUnit(seed, 7) * 6.283);
            p.x += static_cast<float>(0.02 * (0.3 + below * 4) * wave);
            gain *= static_cast<float>(0.75 + 0.25 * std::sin(t * 3.1 + hashUnit(seed, 9) * 6.283));
        }
        if (style_.map) style_.map->map(p.x, p.y, p.z);
        out = p;
        return true;
    }

    void glow(Place p, unsigned seed, float radius, float r, float g, float b, GlowSprites& into) const {
        Place at;
        float gain;
        if (place(p, seed, at, gain)) into.add(at.x, at.y, at.z, radius, r * gain, g * gain, b * gain);
    }

    void trail(const Place* points, const float* ages, int count, unsigned seed, const float* rgb, float light) {
        if (count < 2) return;
        std::vector<FeatheredLines::Point>& strip = strip_;
        strip.clear();
        for (int k = 0; k < count; ++k) {
            Place at;
            float gain;
            if (!place(points[k], seed, at, gain)) break;
            const float fade = gain * std::max(0.0f, 1 - ages[k] / kTrailFrames);
            strip.push_back({at.x, at.y, at.z, rgb[0] * light, rgb[1] * light, rgb[2] * light, fade});
            if (fade <= 0) break;
        }
        light_.trails.addStrip(strip, false);
    }

    float reflectionScale() const { return style_.reflected ? kReflectionLight : 1.0f; }

private:
    const FireworkStyle& style_;
    FireworkLight& light_;
    std::vector<FeatheredLines::Point> strip_;
};

// The spark's own colour, brightened to full strength with a little white,
// so dark random colours still read as light.
void vividColour(const HanabiSpark& s, float* rgb) {
    const float peak = std::max({s.red, s.green, s.blue, 0.05f});
    rgb[0] = 0.9f * s.red / peak + 0.1f;
    rgb[1] = 0.9f * s.green / peak + 0.1f;
    rgb[2] = 0.9f * s.blue / peak + 0.1f;
}

void gatherBurst(const ShellHistory& history, int shell, const FireworkStyle& style, Builder& build,
                 FireworkLight& light) {
    const ShellPlace& before = history.at(1).shell[shell];
    const ShellPlace& after = history.at(0).shell[shell];
    const double phase = style.phase;
    const float age = static_cast<float>(before.burstAge + phase);  // engine frames since the burst
    const float dim = build.reflectionScale();
    const ShellPlace& earlier = history.at(2).shell[shell];
    const bool earlierBurst = history.count() > 2 && earlier.state == kBursting && earlier.burstAge >= 0 &&
                              earlier.burstAge + 1 == before.burstAge;

    // The flash, at the point the burst began.
    const float flash = std::exp(-age / kFlashFrames);
    const float* fc = history.burstColour(shell);
    // The head stays where it burst while its sparks fly.
    const SparkPlace& centre = before.entry[0];
    if (flash > 0.01f) {
        const Place c{centre.x, centre.y, centre.z};
        light.bursts.push_back({c.x, c.y, c.z, flash * dim, fc[0], fc[1], fc[2]});
        const float k = flash * dim;
        build.glow(c, shell, 0.22f, fc[0] * 0.8f * k, fc[1] * 0.8f * k, fc[2] * 0.8f * k, light.flashes);
        build.glow(c, shell + 1, 2.4f, fc[0] * 0.14f * k, fc[1] * 0.14f * k, fc[2] * 0.14f * k, light.flashes);
    }

    const int count = std::min(before.sparkCount, after.sparkCount);
    const float whiteHot = std::clamp(1 - age / kWhiteHotFrames, 0.0f, 1.0f);
    // All the sparks start in one point: their light there would add up to
    // a white blot, so it comes up as they spread.
    const float spread = std::clamp(age / 0.8f, 0.05f, 1.0f);
    for (int j = 1; j < count; ++j) {
        const SparkPlace& a = before.entry[j];
        const SparkPlace& b = after.entry[j];
        const float life = static_cast<float>(a.life - phase);
        if (life <= 0) continue;
        const HanabiSpark& spark = Hanabi[shell][j];
        float rgb[3];
        vividColour(spark, rgb);
        for (float& c : rgb) c = c + (1 - c) * whiteHot;
        const float share = std::clamp(life / static_cast<float>(history.startLife(shell, j)), 0.0f, 1.0f);
        // Bright while young, dimming with age, going out at the end.
        const float strength = (0.45f + 0.55f * share) * std::min(1.0f, life / kGoOutFrames) * dim * spread;
        const Place now{lerp(a.x, b.x, phase), lerp(a.y, b.y, phase), lerp(a.z, b.z, phase)};
        const unsigned seed = hashIndex(static_cast<unsigned>(shell), static_cast<unsigned>(j));
        // A little sparkle, different for every spark, steady in time.
        const float sparkle = 0.8f + 0.4f * hashUnit(seed, static_cast<unsigned>(a.life));
        const float core = kCoreLight * strength * sparkle;
        build.glow(now, seed, kCoreRadius, rgb[0] * core, rgb[1] * core, rgb[2] * core, light.points);
        const float halo = kHaloLight * strength;
        build.glow(now, seed, kHaloRadius, rgb[0] * halo, rgb[1] * halo, rgb[2] * halo, light.points);
        if (style.reflected) continue;
        Place points[3] = {now, {a.x, a.y, a.z}, {}};
        float ages[3] = {0, static_cast<float>(phase), static_cast<float>(1 + phase)};
        int n = 2;
        if (earlierBurst) {
            const SparkPlace& e = earlier.entry[j];
            points[2] = {e.x, e.y, e.z};
            n = 3;
        }
        build.trail(points, ages, n, seed, rgb, kTrailLight * strength);
    }
}

void gatherRise(const ShellHistory& history, int shell, const FireworkStyle& style, Builder& build,
                FireworkLight& light) {
    const SparkPlace& a = history.at(1).shell[shell].entry[0];
    const SparkPlace& b = history.at(0).shell[shell].entry[0];
    const double phase = style.phase;
    const float dim = build.reflectionScale();
    const Place now{lerp(a.x, b.x, phase), lerp(a.y, b.y, phase), lerp(a.z, b.z, phase)};
    const unsigned seed = hashIndex(static_cast<unsigned>(shell), 0);
    const float warm[3] = {1.0f, 0.55f, 0.22f};
    build.glow(now, seed, 0.012f, 2.2f * dim, 1.5f * dim, 0.9f * dim, light.points);
    build.glow(now, seed, 0.05f, 0.5f * dim, 0.22f * dim, 0.08f * dim, light.points);
    if (style.reflected) return;
    Place points[3] = {now, {a.x, a.y, a.z}, {}};
    float ages[3] = {0, static_cast<float>(phase), static_cast<float>(1 + phase)};
    int n = 2;
    const ShellPlace& earlier = history.at(2).shell[shell];
    if (history.count() > 2 && (earlier.state == kRising || earlier.state == kRising - 1)) {
        points[2] = {earlier.entry[0].x, earlier.entry[0].y, earlier.entry[0].z};
        n = 3;
    }
    build.trail(points, ages, n, seed, warm, 1.4f);
}

}  // namespace

void gatherFireworks(const ShellHistory& history, const FireworkStyle& style, FireworkLight& light) {
    light.points.clear();
    light.trails.clear();
    light.flashes.clear();
    light.bursts.clear();
    light.trails.setWidth(1.1f * style.pixelScale, 1.6f * style.pixelScale);
    light.points.setMinimumPixelRadius(1.2f);
    if (history.count() < 2) return;
    Builder build(style, light);
    for (int i = 0; i < std::min(style.shells, kShells); ++i) {
        const int before = history.at(1).shell[i].state;
        const int after = history.at(0).shell[i].state;
        if (before == kBursting)
            gatherBurst(history, i, style, build, light);
        else if (after == kRising || (before == kRising && after == kBursting))
            gatherRise(history, i, style, build, light);
    }
}

float totalFlash(const std::vector<BurstFlash>& bursts, float* colour) {
    float total = 0;
    colour[0] = colour[1] = colour[2] = 0;
    for (const BurstFlash& f : bursts) {
        total += f.strength;
        colour[0] += f.r * f.strength;
        colour[1] += f.g * f.strength;
        colour[2] += f.b * f.strength;
    }
    if (total > 0)
        for (int c = 0; c < 3; ++c) colour[c] /= total;
    return total;
}

}  // namespace fireworks
