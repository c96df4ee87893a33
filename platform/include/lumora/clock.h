// SPDX-License-Identifier: MIT
#pragma once
#include <ctime>

// The time every module reads. Normally the wall clock; the headless renderer
// installs a simulated clock that advances by the module's interval per frame.
double clockSeconds();      // seconds since the epoch, fractional
std::time_t clockTime();    // whole seconds, as time() would return

void useSimulatedClock(double startSeconds);
void advanceSimulatedClock(double seconds);
void useWallClock();
bool clockIsSimulated();
