// SPDX-License-Identifier: MIT
#include "pointer_watch.h"

#include <algorithm>
#include <cstdlib>

#include "lumora/pointer.h"

namespace mandelbrot {

namespace {
constexpr double kMinInterval = 0.0005;
constexpr double kMaxInterval = 0.001;
constexpr double kCostShare = 150;  // poll interval / read cost: polling stays under 1 %

// Running estimate of one read's cost, kept across tiles.
double gReadCost = 0;
}  // namespace

bool pointerMovedTooFar(Point reference, Point now) {
    return std::abs(now.h - reference.h) > kPointerTolerance ||
           std::abs(now.v - reference.v) > kPointerTolerance;
}

double PointerWatch::readCost() { return gReadCost; }

double PointerWatch::pollInterval() {
    return std::clamp(gReadCost * kCostShare, kMinInterval, kMaxInterval);
}

Point PointerWatch::read() {
    const Clock::time_point before = Clock::now();
    lastRead_ = before;
    Point p = GetMouse();
    double cost = std::chrono::duration<double>(Clock::now() - before).count();
    // Follow a slower pointer at once, a faster one gradually.
    gReadCost = cost > gReadCost ? cost : gReadCost * 0.75 + cost * 0.25;
    return p;
}

void PointerWatch::start() {
    reads_ = 0;
    reference_ = read();
}

bool PointerWatch::moved() {
    ++reads_;
    return pointerMovedTooFar(reference_, read());
}

bool PointerWatch::movedIfDue() {
    if (std::chrono::duration<double>(Clock::now() - lastRead_).count() < pollInterval()) return false;
    return moved();
}

}  // namespace mandelbrot
