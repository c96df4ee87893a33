// SPDX-License-Identifier: MIT
#include "escape_time.h"

#include <cmath>

#include "engine_state.h"

namespace mandelbrot {

// Gives a texel its escape-time value. hassan() maps the texel and its mosaic cell to the plane,
// escapeCount() iterates that point, and smoothedValue() folds the count and final |z|^2 into one
// number. Tile size and fractal come from the engine state at each call.
double LOG2 = std::log(2.0);
double _dLimit2 = 100000000.0;
double _d2LogLimit = 2.0 * std::log(10000.0);

void setEscapeConstants() {
    LOG2 = std::log(2.0);
    _dLimit2 = 100000000.0;
    _d2LogLimit = 2.0 * std::log(10000.0);
}

double planeCoordinate(double t, int half, double zoom, double offset, int cell) {
    // A cell is 2 / zoom wide. At zoom 1, offset 0 and half 32, cell 8 is centred on 1, so t = -32
    // gives 0, where cell 7 ends.
    return t / half / zoom + offset + (2 * cell - 15) / zoom;
}

int escapeCount(Fractal fractal, double re, double im, double* norm) {
    double cx, cy, zr, zi;
    if (fractal == Fractal::Julia) {
        cx = kJuliaRe;
        cy = kJuliaIm;
        zr = re;
        zi = im;
    } else {
        cx = re;
        cy = im;
        zr = 0.0;
        zi = 0.0;
    }
    const int limit = escapeLimit(fractal);
    int count = escapeStartCount(fractal);
    for (;;) {
        // Both parts must come from the old z, so neither is stored until both are computed.
        double nextIm = 2 * zr * zi + cy;
        double nextRe = zr * zr - zi * zi + cx;
        zr = nextRe;
        zi = nextIm;
        double n2 = zr * zr + zi * zi;
        if (n2 > _dLimit2) {
            *norm = n2;
            // The escaping step is not counted: a Mandelbrot point past the bound after one step
            // returns 0.
            return count;
        }
        ++count;
        if (count >= limit) {
            *norm = n2;
            return limit;
        }
    }
}

double smoothedValue(Fractal fractal, int count, double norm) {
    if (count >= escapeLimit(fractal)) return count;
    return std::log(norm) / _d2LogLimit - count * LOG2;
}

double hassan(double x, double y, int /*n*/, double offsetx, double offsety, double zoom, int number) {
    const int half = TEXTURE_SIZE / 2;
    const Fractal fractal = currentFractal();
    // Tiles are numbered row by row: tile 35 is column 3, row 2.
    double cx = planeCoordinate(x, half, zoom, offsetx, number % 16);
    double cy = planeCoordinate(y, half, zoom, offsety, number / 16);
    double norm = 0;
    int count = escapeCount(fractal, cx, cy, &norm);
    return smoothedValue(fractal, count, norm);
}

}  // namespace mandelbrot
