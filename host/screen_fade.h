// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <vector>

// Fades the whole screen to black and back through the display's gamma
// ramps, for a module that asks for a fade when it starts and ends in full
// screen. Where the display offers no ramps, available() is false and the
// caller dims its own picture instead.
class ScreenFade {
public:
    // Each way takes this long.
    static constexpr double kSeconds = 0.4;

    explicit ScreenFade(SDL_Window* window);
    ~ScreenFade();  // the ramps as they were
    ScreenFade(const ScreenFade&) = delete;
    ScreenFade& operator=(const ScreenFade&) = delete;

    bool available() const { return available_; }
    void toBlack();
    void fromBlack();
    void restore();

private:
    void run(const std::vector<double>& levels);
    SDL_Window* window_;
    bool available_ = false;
    Uint16 red_[256], green_[256], blue_[256];
};

// The brightness of each step of a fade, first to last (towards black: from
// just under 1 down to 0; back: from just over 0 up to 1).
std::vector<double> fadeLevels(bool towardsBlack);
// One channel's ramp at a brightness level (0 black, 1 as it was).
void scaledRamp(const Uint16* original, double level, Uint16* out);
