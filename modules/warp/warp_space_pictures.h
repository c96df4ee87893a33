// SPDX-License-Identifier: MIT
#pragma once
// Pictures the warp's enhanced look paints for itself when it is set up:
// deterministic, so every run and every machine shows the same sky.

#include <vector>

namespace warp {

// Linear RGB, floats (alpha premultiplied where there is alpha).
struct SpacePicture {
    int width = 0, height = 0, channels = 0;
    std::vector<float> pixels;
};

// Faint deep space: dust, a few far pin-point stars and a hint of nebula,
// seamless in both directions so it can repeat as it turns. Kept dark, so
// it never competes with the flight's own stars.
SpacePicture deepSpacePicture(int size);

// A meteor's head seen face on: a lumpy rock, dark crust broken by glowing
// molten cracks, a hot core and a rim lit by its own heat. RGBA with the
// alpha premultiplied, drawn tinted per meteor.
SpacePicture meteorHeadPicture(int size);

}  // namespace warp
