// SPDX-License-Identifier: MIT
#include "fish_motion.h"

#include <cmath>

namespace aquarium {

// Advances a creature by one tick. Its position follows from speed and heading, where 0 leads
// along +y and 90 along +x, and its shown frame from an animation pattern. The step is returned
// even when the creature holds.
Motion forwardStep(fishrec& fish) {
    const double radians = fish.angle * kDegreesToRadians;
    Motion m{static_cast<float>(fish.speed * std::sin(radians)),
             static_cast<float>(fish.speed * std::cos(radians))};
    if (fish.flgStop == 0) {
        fish.x += m.dx;
        fish.y += m.dy;
        if (fish.x > kTankHalfWidth || fish.x < -kTankHalfWidth || fish.y > kTankHalfHeight ||
            fish.y < -kTankHalfHeight) {
            fish.flgUse = 0;
        }
    }
    return m;
}

namespace {
int takeFrame(fishrec& fish, const Pattern& pattern) {
    int f = pattern.frames[fish.step];
    // Tested before use, so the terminator is replaced by the first entry.
    if (f == kPatternEnd) {
        fish.step = 0;
        f = pattern.frames[0];
    }
    return f;
}
}  // namespace

void playPattern(fishrec& fish, const Pattern& pattern) {
    const int f = takeFrame(fish, pattern);
    fish.step += 1;
    fish.frame = f;
}

void playPatternPaced(fishrec& fish, const Pattern& pattern, bool turning) {
    const int f = takeFrame(fish, pattern);
    // Turning counts twice: the sub-step goes 2, 4 and the entry lasts two ticks, instead of 1, 2,
    // 3.
    if (turning) fish.subStep += 1;
    fish.subStep += 1;
    if (fish.subStep > 2) {
        fish.subStep = 0;
        fish.step += 1;
    }
    fish.frame = f;
}

}  // namespace aquarium
