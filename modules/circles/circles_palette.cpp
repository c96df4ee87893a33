// SPDX-License-Identifier: MIT
#include "circles_palette.h"

#include <algorithm>
#include <cmath>

namespace circles {
namespace {
constexpr PaletteColour kStops[] = {
    {0.149f, 0.275f, 0.325f},  // deep teal
    {0.165f, 0.616f, 0.561f},  // sea green
    {0.914f, 0.769f, 0.416f},  // saffron
    {0.957f, 0.635f, 0.380f},  // sandy orange
    {0.906f, 0.435f, 0.318f},  // terracotta
};
constexpr int kStopCount = sizeof kStops / sizeof kStops[0];

float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

PaletteColour paletteColour(float red, float green, float blue) {
    const float place = clamp01(red) * (kStopCount - 1);
    const int low = std::min(static_cast<int>(place), kStopCount - 2);
    const float t = place - static_cast<float>(low);
    // Smooth between the stops, so no band edge shows where two meet.
    const float s = t * t * (3 - 2 * t);
    const PaletteColour& a = kStops[low];
    const PaletteColour& b = kStops[low + 1];
    // Lightness from 85 % to 115 %, and a touch of warmth from the blue channel.
    const float light = 0.85f + 0.3f * clamp01(green);
    const float warm = 0.04f * (clamp01(blue) - 0.5f);
    return {clamp01((a.r + (b.r - a.r) * s) * light + warm), clamp01((a.g + (b.g - a.g) * s) * light),
            clamp01((a.b + (b.b - a.b) * s) * light - warm)};
}

}  // namespace circles
