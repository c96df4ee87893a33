// SPDX-License-Identifier: MIT
#pragma once
// The escape-time iteration of one texel, in double precision: the reference
// every faster kernel must match bit for bit.

namespace mandelbrot {

// Which set a tile shows (the Fractal setting).
enum class Fractal { Mandelbrot = 0, Julia = 1 };

// The escape bound on |z|^2 (an escape radius of 10000) and the constants of
// the smoothed escape time.
extern double LOG2;         // ln 2
extern double _dLimit2;     // 1e8
extern double _d2LogLimit;  // 2 ln 10000
void setEscapeConstants();

// The Mandelbrot iteration starts at z = 0 with count 0 and stops at 512;
// the Julia iteration starts at z = the texel with count 1 and stops at 255.
constexpr int kMandelbrotLimit = 512;
constexpr int kJuliaLimit = 255;
constexpr double kJuliaRe = -0.74543;
constexpr double kJuliaIm = 0.11301;

inline int escapeStartCount(Fractal fractal) { return fractal == Fractal::Julia ? 1 : 0; }
inline int escapeLimit(Fractal fractal) { return fractal == Fractal::Julia ? kJuliaLimit : kMandelbrotLimit; }

// The plane coordinate of a texel offset t (texel index minus half) along one
// axis of a tile in mosaic cell `cell` (0-15) of a view centred on `offset`.
double planeCoordinate(double t, int half, double zoom, double offset, int cell);

// Iterates one point (re, im): for the Mandelbrot set it is c, for the Julia
// set the start of z. Returns the count at which |z|^2 passed the bound, or the
// limit when it never did; *norm receives |z|^2 after the last step.
int escapeCount(Fractal fractal, double re, double im, double* norm);

// The value hassan() returns for an iteration that ended with this count and
// |z|^2: negative (the smoothed escape time) for a point that escaped, else
// non-negative.
double smoothedValue(Fractal fractal, int count, double norm);

// Escape-time value of texel (x, y) of tile `number` for the view centred on
// (offsetx, offsety) at `zoom`, for the fractal of the current setting and the
// current tile size. `n` is not used.
double hassan(double x, double y, int n, double offsetx, double offsety, double zoom, int number);

}  // namespace mandelbrot
