// SPDX-License-Identifier: MIT
#pragma once
// Smooth deterministic noise for painted textures: value noise on an integer
// lattice with a quintic blend, and its fractal sum. The same inputs give the
// same values on every machine and build.

#include <cmath>
#include <cstdint>

namespace lumora_art {

class ValueNoise {
public:
    explicit ValueNoise(uint32_t seed) : seed_(seed * 0x9E3779B1u + 0x7F4A7C15u) {}

    // In [0, 1), smooth in x and y.
    double at(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = fade(x - fx), ty = fade(y - fy);
        const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
        const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
        return mix(mix(a, b, tx), mix(c, d, tx), ty);
    }
    double at(double x) const { return at(x, 0.5); }

    // Octaves of halving amplitude and doubling frequency, normalised to [0, 1).
    double fractal(double x, double y, int octaves) const {
        double sum = 0, amplitude = 1, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * at(x, y + 17.0 * i);
            total += amplitude;
            amplitude *= 0.5;
            x *= 2.03;
            y *= 2.03;
        }
        return sum / total;
    }
    double fractal(double x, int octaves) const { return fractal(x, 0.5, octaves); }

private:
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double mix(double a, double b, double t) { return a + (b - a) * t; }
    double lattice(int x, int y) const {
        uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed_;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        h ^= h >> 15;
        return (h >> 8) / 16777216.0;
    }
    uint32_t seed_;
};

}  // namespace lumora_art
