// SPDX-License-Identifier: MIT
#include "lumora/clock.h"

#include <chrono>

namespace {
// Gives the program one time source that is either the system clock or a number moved by hand.
// Simulated time stands still until advanceSimulatedClock adds to it, and useWallClock leaves the
// stored number in place but unread.
struct ClockState {
    bool simulated = false;
    double now = 0;
};
ClockState& state() {
    static ClockState s;
    return s;
}
}  // namespace

double clockSeconds() {
    if (state().simulated) return state().now;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::time_t clockTime() { return static_cast<std::time_t>(clockSeconds()); }

void useSimulatedClock(double startSeconds) {
    state().simulated = true;
    state().now = startSeconds;
}

void advanceSimulatedClock(double seconds) { state().now += seconds; }

void useWallClock() { state().simulated = false; }

bool clockIsSimulated() { return state().simulated; }
