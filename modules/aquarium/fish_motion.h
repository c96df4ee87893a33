// SPDX-License-Identifier: MIT
#pragma once
#include "fish_patterns.h"
#include "fish_records.h"

// The pieces every behaviour is built from: the forward step, the end test,
// the play rule and state changes.
namespace aquarium {

// One tick's step along the heading; also the unit of a state's extra motion.
struct Motion {
    float dx;
    float dy;
};

// Computes this tick's (dx, dy); unless the creature holds, moves it by them
// and frees its slot when it is now outside the tank.
Motion forwardStep(fishrec& fish);

// True when the entry after the one `step` points at is the terminator.
inline bool atPatternEnd(const fishrec& fish, const Pattern& pattern) {
    return fish.step == pattern.length - 1;
}

// Shows the entry `step` points at (wrapping at the terminator) and moves on.
void playPattern(fishrec& fish, const Pattern& pattern);

// Takes the frame for the shark's and manta's slower pacing: a frame lasts
// three ticks, two while `turning`.
void playPatternPaced(fishrec& fish, const Pattern& pattern, bool turning);

inline void changeState(fishrec& fish, int state) {
    fish.state = state;
    fish.step = 0;
}

// `headingRight` while the creature heads below 180 degrees, else `headingLeft`.
inline float byHeading(const fishrec& fish, float headingRight, float headingLeft) {
    return fish.angle < 180.0f ? headingRight : headingLeft;
}

// Adds 180 degrees and keeps the heading below 360.
inline void turnAround(fishrec& fish) {
    fish.angle += 180.0f;
    if (fish.angle >= 360.0f) fish.angle -= 360.0f;
}

}  // namespace aquarium
