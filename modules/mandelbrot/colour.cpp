// SPDX-License-Identifier: MIT
#include "colour.h"

#include <cmath>
#include <utility>

namespace mandelbrot {

// Turns an escape value into an opaque texel. For a negative value, colourTexel takes a logarithm
// as the hue, has it converted here at full saturation and brightness, and lets applyTint swap two
// of the resulting bytes. Nothing is kept between calls.
void HSBtoRGB(double hue, double sat, double bri, double* r, double* g, double* b) {
    if (sat == 0) {
        *r = *g = *b = bri;
        return;
    }
    // Using floor rather than truncation keeps negative hues in range: -0.25 becomes 0.75 of a
    // turn, phase 4.5.
    double phase = (hue - std::floor(hue)) * 6;
    int i = static_cast<int>(phase);
    double f = phase - std::floor(phase);
    double p = bri * (1 - sat);
    double q = bri * (1 - sat * f);
    double t = bri * (1 - sat * (1 - f));
    // A hue just below a whole turn rounds to phase 6, the start of the next turn.
    switch (i % 6) {
        case 0: *r = bri; *g = t; *b = p; break;
        case 1: *r = q; *g = bri; *b = p; break;
        case 2: *r = p; *g = bri; *b = t; break;
        case 3: *r = p; *g = q; *b = bri; break;
        case 4: *r = t; *g = p; *b = bri; break;
        default: *r = bri; *g = p; *b = q; break;
    }
}

void applyTint(int tint, unsigned char* r, unsigned char* g, unsigned char* b) {
    unsigned char* chosen;
    unsigned char* other1;
    unsigned char* other2;
    switch (tint) {
        case 1: chosen = r; other1 = g; other2 = b; break;
        case 2: chosen = g; other1 = r; other2 = b; break;
        case 3: chosen = b; other1 = r; other2 = g; break;
        default: return;
    }
    // Swapping keeps the same three values: tint 1 turns (10, 200, 90) into (200, 10, 90). A
    // channel that already ties for brightest stays put.
    if (*chosen < *other1 || *chosen < *other2) std::swap(*chosen, *other1 > *other2 ? *other1 : *other2);
}

void colourTexel(double v, int tint, unsigned char* rgba) {
    unsigned char r = 0, g = 0, b = 0;
    if (v < 0) {
        double fr, fg, fb;
        // Values between -1 and 0 give a negative hue, which the conversion wraps.
        HSBtoRGB(std::log(-v), 1, 1, &fr, &fg, &fb);
        r = static_cast<unsigned char>(static_cast<int>(fr * 255));
        g = static_cast<unsigned char>(static_cast<int>(fg * 255));
        b = static_cast<unsigned char>(static_cast<int>(fb * 255));
        applyTint(tint, &r, &g, &b);
    }
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = 255;
}

}  // namespace mandelbrot
