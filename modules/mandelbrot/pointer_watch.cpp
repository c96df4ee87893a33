/*
 * Decides when a tile under computation must give way to a moving pointer. start() reads the
 * reference position and resets the counters, so it comes before the other calls; movedAfter() and
 * movedByEnd() compare later reads with that same reference, so a slow drift adds up. read() times
 * itself, and the estimate it updates, shared by all watches, sets the poll interval.
 */
#include "pointer_watch.h"

#include <algorithm>
#include <cstdlib>

#include "lumora/pointer.h"

namespace mandelbrot {

namespace {
constexpr double kMinInterval = 0.0005;
constexpr double kMaxInterval = 0.003;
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

Point PointerWatch::read(Clock::time_point before) {
    Point p = GetMouse();
    lastRead_ = Clock::now();
    // A drop from 20 us to 4 us moves the estimate to 0.75 * 20 + 0.25 * 4 = 16 us.
    double cost = std::chrono::duration<double>(lastRead_ - before).count();
    // Follow a slower pointer at once, a faster one gradually.
    gReadCost = cost > gReadCost ? cost : gReadCost * 0.75 + cost * 0.25;
    return p;
}

void PointerWatch::start() {
    pendingWork_ = 0;
    comparedSinceStart_ = false;
    reference_ = read(Clock::now());
}

bool PointerWatch::movedAfter(long work) {
    pendingWork_ += work;
    if (pendingWork_ < kWorkPerClockCheck) return false;
    // Cleared even when the interval has not passed, so the clock is looked at once per
    // kWorkPerClockCheck units at most.
    pendingWork_ = 0;
    Clock::time_point now = Clock::now();
    if (std::chrono::duration<double>(now - lastRead_).count() < pollInterval()) return false;
    comparedSinceStart_ = true;
    return pointerMovedTooFar(reference_, read(now));
}

bool PointerWatch::movedByEnd() {
    if (comparedSinceStart_) return false;
    comparedSinceStart_ = true;
    return pointerMovedTooFar(reference_, read(Clock::now()));
}

}  // namespace mandelbrot
