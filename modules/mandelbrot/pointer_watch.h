// SPDX-License-Identifier: MIT
#pragma once
// Gives way to the user: a tile under computation is abandoned as soon as the
// pointer has moved more than 5 points in any direction from where it was when
// the tile began.
//
// Reading the pointer can cost an X round trip, far more than a texel, so it is
// read at a measured rate, by the thread that waits for the tile's workers:
// every poll interval, 150 times the measured cost of one read (so polling
// costs under 1 % of that thread's time), kept between 0.5 and 1 ms so that a
// movement is noticed within a few milliseconds: a read slower than about
// 7 us costs more than that share rather than slow the reaction.

#include <chrono>

#include "lumora/geometry.h"

namespace mandelbrot {

constexpr int kPointerTolerance = 5;

// True when `now` lies more than the tolerance from `reference` along either axis.
bool pointerMovedTooFar(Point reference, Point now);

class PointerWatch {
public:
    // Reads the reference position.
    void start();
    // Reads the pointer; true when it has moved too far from the reference
    // and the tile must be abandoned.
    bool moved();
    // As moved(), but reads the pointer only once a poll interval has passed
    // since the last read; false in between. For a tile computed on the
    // calling thread, asked between its parts.
    bool movedIfDue();
    // How often moved() read the pointer since start().
    int readsSinceStart() const { return reads_; }

    // The poll interval in force and the measured cost of one read, in seconds.
    static double pollInterval();
    static double readCost();

private:
    using Clock = std::chrono::steady_clock;
    Point read();

    Point reference_;
    int reads_ = 0;
    Clock::time_point lastRead_;
};

}  // namespace mandelbrot
