// SPDX-License-Identifier: MIT
#include "smooth_palette.h"

#include <array>
#include <cmath>

#include "colour.h"

namespace mandelbrot {
namespace {
struct Stop {
    double at;
    double r, g, b;
};
// One turn of the palette; the last stop joins the first.
constexpr Stop kStops[] = {
    {0.00, 0.000, 0.027, 0.392},  // midnight blue
    {0.16, 0.125, 0.420, 0.796},  // sky blue
    {0.42, 0.929, 1.000, 1.000},  // white
    {0.64, 1.000, 0.667, 0.000},  // gold
    {0.86, 0.000, 0.008, 0.000},  // near black
    {1.00, 0.000, 0.027, 0.392},
};
constexpr int kEntries = 2048;

std::array<unsigned char, kEntries * 3> makeTable() {
    std::array<unsigned char, kEntries * 3> table{};
    int s = 0;
    for (int i = 0; i < kEntries; ++i) {
        const double t = static_cast<double>(i) / kEntries;
        while (kStops[s + 1].at < t) ++s;
        const Stop& a = kStops[s];
        const Stop& b = kStops[s + 1];
        const double f = (t - a.at) / (b.at - a.at);
        table[i * 3] = static_cast<unsigned char>(std::lround(255 * (a.r + (b.r - a.r) * f)));
        table[i * 3 + 1] = static_cast<unsigned char>(std::lround(255 * (a.g + (b.g - a.g) * f)));
        table[i * 3 + 2] = static_cast<unsigned char>(std::lround(255 * (a.b + (b.b - a.b) * f)));
    }
    return table;
}
const std::array<unsigned char, kEntries * 3> kTable = makeTable();
}  // namespace

double continuousEscape(Fractal fractal, int count, double norm) {
    if (count >= escapeLimit(fractal) || !(norm > 1)) return -1;
    // |z| passed the bound B between steps; log2(ln|z| / ln B) is 0 when it
    // just reached it and approaches 1 when it overshot by as much as a step can.
    const double overshoot = std::log2(std::log(norm) / _d2LogLimit);
    return count + 1 - overshoot;
}

void paletteTexel(double escape, int tint, unsigned char* rgba) {
    unsigned char r = 2, g = 3, b = 12;
    if (escape >= 0) {
        // The square root spreads the colours of the first few steps, where
        // most of a picture's area is, and slows the cycling near the set.
        const double turns = std::sqrt(escape) * 0.23 + 0.05;
        const double t = turns - std::floor(turns);
        const int i = static_cast<int>(t * kEntries) % kEntries;
        r = kTable[i * 3];
        g = kTable[i * 3 + 1];
        b = kTable[i * 3 + 2];
        applyTint(tint, &r, &g, &b);
    }
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = 255;
}

}  // namespace mandelbrot
