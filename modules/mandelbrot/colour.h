// SPDX-License-Identifier: MIT
#pragma once
// Colouring an escape-time value: hue from the smoothed escape time, then the
// pattern's tint.

namespace mandelbrot {

// Hue in turns (only its fraction counts), saturation and brightness in 0-1;
// writes red, green and blue in 0-1 (the usual six-sextant conversion).
void HSBtoRGB(double hue, double sat, double bri, double* r, double* g, double* b);

// Makes the tint's channel (1 red, 2 green, 3 blue) the brightest by swapping
// it with the brighter of the other two; other tints change nothing.
void applyTint(int tint, unsigned char* r, unsigned char* g, unsigned char* b);

// Writes the RGBA texel for a hassan() value: black for a point that did not
// escape (v >= 0), else the hue ln(-v), tinted.
void colourTexel(double v, int tint, unsigned char* rgba);

}  // namespace mandelbrot
