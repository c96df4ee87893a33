// SPDX-License-Identifier: MIT
#pragma once

// When the tank's sounds play: the background sound again as soon as it has
// ended, and now and then one of the ten effects.
namespace aquarium {

constexpr int kMostEffectsPlaying = 3;  // no new effect while more channels play
constexpr int kEffectChance = 100;      // one frame in 100 may start an effect

// One frame of the schedule: polls all eleven channels, restarts the
// background sound once it has ended, and with one chance in 100, while at
// most three sounds play, starts a random effect that is not already playing.
// Sounds that failed to load are left out.
void runSoundSchedule();

}  // namespace aquarium
