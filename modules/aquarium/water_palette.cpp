// SPDX-License-Identifier: MIT
#include "water_palette.h"

#include <algorithm>

namespace aquarium {

namespace {

WaterColour mix(WaterColour a, WaterColour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

WaterColour scaled(WaterColour c, float k, float lift) {
    return {std::min(1.0f, c.r * k + lift), std::min(1.0f, c.g * k + lift), std::min(1.0f, c.b * k + lift)};
}

float clampUnit(float v) { return std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f); }

}  // namespace

bool emptyObjectScene(const FishPref& pref) {
    return std::all_of(pref.bytes.begin(), pref.bytes.end(), [](uint8_t b) { return b == 0; });
}

WaterPalette waterPalette(const FishPref& pref) {
    if (emptyObjectScene(pref)) {
        // Sunlit sea water: bright teal under the surface, deep blue below.
        return {{0.15f, 0.47f, 0.60f}, {0.05f, 0.25f, 0.39f}, {0.012f, 0.075f, 0.16f},
                {0.62f, 0.88f, 0.95f}, 1.0f, WaterPalette::Haze::Light};
    }
    const WaterColour c{clampUnit(pref.red()), clampUnit(pref.green()), clampUnit(pref.blue())};
    // The scene's colour is the water half way down; brighter towards the
    // surface, darker towards the floor. The light is white tinted by it.
    const float brightest = std::max({c.r, c.g, c.b});
    const WaterColour tint = brightest > 0.0f ? WaterColour{c.r / brightest, c.g / brightest, c.b / brightest}
                                              : WaterColour{1.0f, 1.0f, 1.0f};
    WaterPalette p;
    p.middle = c;
    p.surface = scaled(c, 1.5f, 0.05f);
    p.deep = scaled(c, 0.4f, 0.0f);
    p.light = mix({1.0f, 1.0f, 1.0f}, tint, 0.45f);
    // Light shows in lit water; a black tank keeps only a trace of it.
    p.lightStrength = 0.25f + 0.75f * std::min(1.0f, brightest * 2.5f);
    const bool fogged = pref.fog(FogSwitch::Tank) != 0 && pref.fog(FogSwitch::Creatures) != 0;
    p.haze = fogged ? WaterPalette::Haze::SceneFog : WaterPalette::Haze::None;
    return p;
}

WaterColour waterAt(const WaterPalette& p, float v) {
    v = clampUnit(v);
    return v < 0.5f ? mix(p.deep, p.middle, v * 2.0f) : mix(p.middle, p.surface, (v - 0.5f) * 2.0f);
}

}  // namespace aquarium
