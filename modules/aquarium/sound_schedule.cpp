// SPDX-License-Identifier: MIT
#include "sound_schedule.h"

#include <saverkit/sound.h>

#include "fish_random.h"
#include "fish_scene.h"

namespace aquarium {

namespace channel = saverkit::sound::channel;

// Polls the usable channels before asking about any of them, then sees to the background sound and
// last rolls for an effect.
void runSoundSchedule() {
    for (int n = 1; n <= kSoundCount; ++n) {
        if (sound[n] != -1) channel::SoundProcess(sound[n]);
    }
    if (sound[kBackgroundSound] != -1 && channel::IsSoundStop(sound[kBackgroundSound]) == 0)
        channel::SoundPlay(sound[kBackgroundSound]);
    if (drawRandom() % kEffectChance == 0 && channel::playCount() <= kMostEffectsPlaying) {
        // The remainder is 0 to 9, so adding 1 gives sounds 1 to 10.
        const int n = static_cast<int>(drawRandom() % 10) + 1;
        if (sound[n] != -1 && channel::IsSoundStop(sound[n]) == 0) channel::SoundPlay(sound[n]);
    }
}

}  // namespace aquarium
