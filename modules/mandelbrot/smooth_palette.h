// SPDX-License-Identifier: MIT
#pragma once
// The enhanced look's colouring: a continuous escape time on a smooth,
// cyclic palette of midnight blue, sky blue, white, gold and a dark brown,
// so the colour changes gradually across the boundary instead of in bands.

#include "escape_time.h"

namespace mandelbrot {

// The continuous escape time of an iteration that ended with this count and
// |z|^2 (the count plus the fraction by which |z| overshot the bound), or a
// negative value for a point that never escaped.
double continuousEscape(Fractal fractal, int count, double norm);

// Writes the RGBA texel of a continuous escape time, tinted as the classic
// colours are (tint 1 red, 2 green, 3 blue; others none). Points inside the
// set are a deep blue-black.
void paletteTexel(double escape, int tint, unsigned char* rgba);

}  // namespace mandelbrot
