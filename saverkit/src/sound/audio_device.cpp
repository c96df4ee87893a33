// SPDX-License-Identifier: MIT
#include "audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace saverkit::sound::detail {
namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// Mixer voices: the channel engine's 15 plus room for other engines in the
// same process, which share the mixer's voices.
constexpr int kMixerVoices = 32;
}  // namespace

bool openAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_AllocateChannels(-1) < kMixerVoices) Mix_AllocateChannels(kMixerVoices);
    return true;
}

double chunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (chunk == nullptr || Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0.0;
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
}

void closeAudioDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace saverkit::sound::detail
