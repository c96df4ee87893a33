// SPDX-License-Identifier: MIT
#pragma once

namespace circles {

struct PaletteColour {
    float r, g, b;
};

// The engine's raw random colour mapped onto a palette of deep teal,
// sea green, saffron, sandy orange and terracotta: the red channel picks the
// place along the palette, the green one the lightness, so every colour the
// engine draws has a place on it and neighbouring values stay neighbours.
PaletteColour paletteColour(float red, float green, float blue);

}  // namespace circles
