// SPDX-License-Identifier: MIT
#include "screen_fade.h"

#include <algorithm>
#include <cmath>

namespace {
// Fades the screen by scaling the window's gamma ramp in steps. The constructor saves the ramp,
// run shows scaled copies of it, and the destructor puts it back, so the window must outlive the
// object.
constexpr int kSteps = 16;
}

std::vector<double> fadeLevels(bool towardsBlack) {
    std::vector<double> levels;
    // Starting at 1 skips the level already showing: towards black runs from 0.9375 to 0, back
    // from 0.0625 to 1.
    for (int i = 1; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        levels.push_back(towardsBlack ? 1.0 - t : t);
    }
    return levels;
}

void scaledRamp(const Uint16* original, double level, Uint16* out) {
    level = std::clamp(level, 0.0, 1.0);
    for (int i = 0; i < 256; ++i) out[i] = static_cast<Uint16>(std::lround(original[i] * level));
}

ScreenFade::ScreenFade(SDL_Window* window) : window_(window) {
    // Writing back the ramp just read tests that it can be set; if either call fails, run and
    // restore do nothing.
    available_ = SDL_GetWindowGammaRamp(window_, red_, green_, blue_) == 0 &&
                 SDL_SetWindowGammaRamp(window_, red_, green_, blue_) == 0;
}

ScreenFade::~ScreenFade() { restore(); }

void ScreenFade::restore() {
    if (available_) SDL_SetWindowGammaRamp(window_, red_, green_, blue_);
}

void ScreenFade::run(const std::vector<double>& levels) {
    if (!available_) return;
    // levels must not be empty, as its size is the divisor.
    const Uint32 stepMs = static_cast<Uint32>(kSeconds * 1000 / static_cast<double>(levels.size()));
    Uint16 r[256], g[256], b[256];
    for (double level : levels) {
        scaledRamp(red_, level, r);
        scaledRamp(green_, level, g);
        scaledRamp(blue_, level, b);
        if (SDL_SetWindowGammaRamp(window_, r, g, b) != 0) return;
        SDL_Delay(stepMs);
    }
}

void ScreenFade::toBlack() { run(fadeLevels(true)); }
void ScreenFade::fromBlack() { run(fadeLevels(false)); }
