// SPDX-License-Identifier: MIT
#include "warp_space_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace warp {

namespace {

uint32_t hash3(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float unitHash(uint32_t x, uint32_t y, uint32_t seed) { return (hash3(x, y, seed) & 0xffffffu) / 16777216.0f; }

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on a lattice of `period` cells a side that wraps around, so the
// noise over [0, 1)² repeats seamlessly.
float periodicNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - x0), fy = smooth(y - y0);
    auto at = [&](int i, int j) {
        const uint32_t wi = static_cast<uint32_t>(((i % period) + period) % period);
        const uint32_t wj = static_cast<uint32_t>(((j % period) + period) % period);
        return unitHash(wi, wj, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Fractal sum of octaves, about 0 to 1.
float fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * periodicNoise(u, v, period, seed + static_cast<uint32_t>(o) * 101u);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    return sum / total;
}

float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }

}  // namespace

SpacePicture deepSpacePicture(int size) {
    SpacePicture picture;
    picture.width = picture.height = size;
    picture.channels = 3;
    picture.pixels.resize(static_cast<size_t>(size) * size * 3);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float u = (i + 0.5f) / size, v = (j + 0.5f) / size;
            // Where the nebula is: broad clouds with a ragged edge.
            const float cloud = fbm(u, v, 3, 6, 11u);
            const float density = std::pow(clamp01((cloud - 0.42f) * 2.6f), 1.8f);
            // Its colour drifts between deep blue, violet and a cold teal.
            const float hue = fbm(u, v, 2, 3, 23u);
            float r = 0.10f + 0.30f * clamp01(hue * 2 - 0.6f);
            float g = 0.10f + 0.18f * clamp01(1.2f - hue * 2);
            float b = 0.34f - 0.08f * clamp01(hue * 2 - 1.0f);
            // Dark dust lanes cut through it.
            const float lane = std::fabs(fbm(u, v, 4, 5, 37u) - 0.5f) * 2;
            const float dust = 0.35f + 0.65f * smooth(clamp01(lane * 3.0f));
            const float light = 0.16f * density * dust + 0.012f;
            r *= light / 0.3f, g *= light / 0.3f, b *= light / 0.3f;
            // Far stars too faint and small to move: single soft pixels.
            const float s = unitHash(static_cast<uint32_t>(i), static_cast<uint32_t>(j), 59u);
            if (s < 0.0025f) {
                const float star = 0.05f + 0.25f * (s / 0.0025f) * (s / 0.0025f);
                const float warm = unitHash(static_cast<uint32_t>(i), static_cast<uint32_t>(j), 61u);
                r += star * (0.85f + 0.15f * warm);
                g += star * 0.9f;
                b += star * (1.0f - 0.15f * warm);
            }
            float* px = &picture.pixels[(static_cast<size_t>(j) * size + i) * 3];
            px[0] = r, px[1] = g, px[2] = b;
        }
    }
    return picture;
}

SpacePicture meteorHeadPicture(int size) {
    SpacePicture picture;
    picture.width = picture.height = size;
    picture.channels = 4;
    picture.pixels.resize(static_cast<size_t>(size) * size * 4);
    const float pixel = 2.0f / size;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const float x = (i + 0.5f) * pixel - 1, y = (j + 0.5f) * pixel - 1;
            const float r = std::sqrt(x * x + y * y);
            const float angle = std::atan2(y, x);
            // A lumpy outline: the radius wanders with the angle, seamlessly.
            const float around = (angle + std::numbers::pi_v<float>) / (2 * std::numbers::pi_v<float>);
            const float outline = 0.74f + 0.16f * (fbm(around, 0.5f, 5, 3, 71u) - 0.5f) * 2;
            const float coverage = clamp01((outline - r) / (1.5f * pixel) + 0.5f);
            float* px = &picture.pixels[(static_cast<size_t>(j) * size + i) * 4];
            if (coverage <= 0) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            const float rr = std::min(1.0f, r / outline);
            const float nz = std::sqrt(std::max(0.0f, 1 - rr * rr));
            // Dark crust, pitted.
            const float u = x * 0.5f + 0.5f, v = y * 0.5f + 0.5f;
            const float pits = fbm(u, v, 4, 4, 83u);
            const float crust = 0.16f + 0.22f * pits;
            // Light from the upper left, softly.
            const float lit = clamp01(0.35f + 0.65f * (nz * 0.7f + (-x * 0.35f + y * 0.35f)));
            float cr = crust * lit * 1.1f, cg = crust * lit * 0.8f, cb = crust * lit * 0.6f;
            // Molten cracks: where a ridge of noise comes close to its middle.
            const float ridge = 1 - std::fabs(fbm(u, v, 3, 4, 97u) - 0.5f) * 2;
            const float crack = std::pow(clamp01((ridge - 0.78f) * 4.5f), 1.6f) * (0.5f + 0.7f * nz);
            // A hot core and a rim glowing with the heat of the fall.
            const float core = std::pow(nz, 8.0f) * 0.30f;
            const float rim = std::pow(clamp01((rr - 0.72f) / 0.28f), 3.0f) * 0.45f;
            const float heat = crack + core + rim;
            cr += heat * 1.00f, cg += heat * 0.46f, cb += heat * 0.12f;
            px[0] = cr * coverage, px[1] = cg * coverage, px[2] = cb * coverage, px[3] = coverage;
        }
    }
    return picture;
}

}  // namespace warp
