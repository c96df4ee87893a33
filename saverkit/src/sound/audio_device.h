// SPDX-License-Identifier: MIT
#pragma once
// The audio output shared by both engines: SDL's audio subsystem with the
// mixer opened on it. Both are reference counted by the libraries, so every
// engine (in every plug-in of the process) opens and closes them in pairs.

#include <SDL2/SDL_mixer.h>

namespace saverkit::sound::detail {

// Opens the output; false when no audio device can be had.
bool openAudioDevice();
void closeAudioDevice();

// How long a loaded sound plays at the output's rate, in seconds.
double chunkSeconds(const Mix_Chunk* chunk);

}  // namespace saverkit::sound::detail
