#pragma once
// Gives way to the user: a tile under computation is abandoned as soon as the
// pointer has moved more than 5 points in any direction from where it was when
// the tile began.
//
// Reading the pointer can cost an X round trip, far more than a texel, so it is
// read at a measured rate rather than per texel: the monotonic clock is looked
// at after every few thousand iterations' worth of work, and the pointer only
// when the poll interval has passed. The interval is 150 times the measured
// cost of one read (so polling costs under 1 % of the tile), kept between 0.5
// and 3 ms so that a movement is noticed within a few milliseconds: a read
// slower than 20 us costs more than that share rather than slow the reaction.

#include <chrono>

#include "lumora/geometry.h"

namespace mandelbrot {

constexpr int kPointerTolerance = 5;

// True when `now` lies more than the tolerance from `reference` along either axis.
bool pointerMovedTooFar(Point reference, Point now);

class PointerWatch {
public:
    // Work units: one per iteration, plus this much per texel for its colouring.
    static constexpr long kWorkPerTexel = 16;
    static constexpr long kWorkPerClockCheck = 16384;

    // Reads the reference position.
    void start();
    // Called between runs of texels with the work they took; true when the
    // pointer has moved too far and the tile must be abandoned.
    bool movedAfter(long work);
    // Called when the tile is done: reads the pointer if it has not been
    // compared since start, so every tile looks at it at least once after its
    // reference read. True when it has moved too far.
    bool movedByEnd();

    // The poll interval in force and the measured cost of one read, in seconds.
    static double pollInterval();
    static double readCost();

private:
    using Clock = std::chrono::steady_clock;
    Point read(Clock::time_point before);

    Point reference_;
    Clock::time_point lastRead_;
    long pendingWork_ = 0;
    bool comparedSinceStart_ = false;
};

}  // namespace mandelbrot
