// SPDX-License-Identifier: MIT
#pragma once
// The tour: 30 patterns of 10 points, each point the centre (x, y) and
// half-width r of a view of the complex plane. Within a pattern each point
// lies inside the visible part of the view before it and is 1.9 to 45 times
// narrower, so a pattern zooms in on its last point.

namespace mandelbrot {

constexpr int kPatterns = 30;
constexpr int kPointsPerPattern = 10;

// 30 patterns x 10 points x (x, y, r), pattern-major.
extern const double mpos[kPatterns * kPointsPerPattern * 3];

struct TourPoint {
    double x, y, r;
};
TourPoint tourPoint(int pattern, int point);

}  // namespace mandelbrot
