// SPDX-License-Identifier: MIT
// The channel engine: up to 15 sounds held decoded in memory, each played on
// a voice of the mixer that is free when it starts.
//
// Under a simulated clock (a headless run, or a run with a seed) a sound plays
// for its length on that clock: it ends when the clock says so, whatever its
// mixer voice is doing, and a voice still sounding then is stopped. The
// mixer's output runs on the wall clock, so whether a sound still played at a
// given frame would otherwise depend on how fast the machine drew the frames
// before it, and a module that asks (the aquarium's schedule draws random
// numbers according to how many sounds play) would not repeat its run from
// its seed.

#include <SDL2/SDL_mixer.h>

#include "audio_device.h"
#include "lumora/clock.h"
#include "playable_file.h"
#include "saverkit/sound.h"

namespace saverkit::sound::channel {
namespace {

// One loaded sound and where it is in its life: not started, playing on a
// mixer voice, or played to its end.
struct Movie {
    Mix_Chunk* chunk = nullptr;
    int voice = -1;           // the mixer voice playing it, -1 when not playing
    bool playedToEnd = false;
    bool onClock = false;     // playing on the simulated clock instead of a voice
    double endsAt = 0.0;      // when it does, the clock's time at its end
};

bool fEngineInit = false;
Movie theMovie[kChannelCount];
unsigned char fSoundInit[16];
unsigned char fSoundPlay[16];

bool validChannel(int channel) { return channel >= 0 && channel < kChannelCount; }

// True once the sound has stopped by reaching its end. A voice that went
// silent, or that the mixer gave to another sound, has finished ours.
bool IsMovieDone(Movie& movie) {
    if (movie.onClock) {
        if (clockSeconds() < movie.endsAt) return false;
        movie.onClock = false;
        movie.playedToEnd = true;
    }
    if (movie.voice >= 0) {
        if (Mix_Playing(movie.voice) == 0 || Mix_GetChunk(movie.voice) != movie.chunk) {
            movie.voice = -1;
            movie.playedToEnd = true;
        }
    }
    return movie.playedToEnd;
}

void StopMovie(Movie& movie) {
    movie.onClock = false;
    if (movie.voice >= 0 && Mix_GetChunk(movie.voice) == movie.chunk) Mix_HaltChannel(movie.voice);
    movie.voice = -1;
}

void GoToBeginningOfMovie(Movie& movie) {
    StopMovie(movie);
    movie.playedToEnd = false;
}

void StartMovie(Movie& movie) {
    movie.voice = Mix_PlayChannel(-1, movie.chunk, 0);
    if (clockIsSimulated()) {
        movie.onClock = true;
        movie.endsAt = clockSeconds() + detail::chunkSeconds(movie.chunk);
        return;
    }
    // No free mixer voice: the sound counts as over at once, so it can be tried again.
    if (movie.voice < 0) movie.playedToEnd = true;
}

void DisposeMovie(Movie& movie) {
    // Freeing a chunk halts every voice still playing it.
    Mix_FreeChunk(movie.chunk);
    movie = Movie{};
}

void emptyAllChannels() {
    for (int i = 0; i < kChannelCount; ++i) {
        theMovie[i] = Movie{};
        fSoundInit[i] = 0;
        fSoundPlay[i] = 0;
    }
}

}  // namespace

int SoundEngineInit() {
    if (fEngineInit) {
        // Already on: start again from empty channels without opening the
        // device a second time, so one SoundEngineClear still closes it.
        for (int i = 0; i < kChannelCount; ++i) SoundEnd(i);
        return 1;
    }
    if (!detail::openAudioDevice()) {
        fEngineInit = false;
        return 0;
    }
    emptyAllChannels();
    fEngineInit = true;
    return 1;
}

void SoundEngineClear() {
    if (!fEngineInit) return;
    for (int i = 0; i < kChannelCount; ++i) SoundEnd(i);
    detail::closeAudioDevice();
    fEngineInit = false;
}

int SearchEmptyChannel() {
    for (int i = 0; i < kChannelCount; ++i)
        if (theMovie[i].chunk == nullptr) return i;
    return -1;
}

int SoundInitByNSString(const std::string& path, int volume) {
    int channel = SearchEmptyChannel();
    if (channel < 0) return -1;
    FSSpec spec;
    if (FilePathToFSSpec(path, &spec) != 0) return -1;
    return SoundInitByFSSpec(spec, volume, channel) ? channel : -1;
}

int SoundInitByFSSpec(const FSSpec& spec, int volume, int channel) {
    if (!fEngineInit || !validChannel(channel)) return 0;
    SDL_RWops* stream = OpenPlayableStream(spec.path);
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr) return 0;
    SoundEnd(channel);
    Movie& movie = theMovie[channel];
    movie.chunk = chunk;
    Mix_VolumeChunk(chunk, LibraryVolume(volume));
    GoToBeginningOfMovie(movie);
    fSoundInit[channel] = 1;
    fSoundPlay[channel] = 0;
    return 1;
}

int SoundPlay(int channel) {
    if (validChannel(channel) && fSoundInit[channel] && !fSoundPlay[channel]) {
        GoToBeginningOfMovie(theMovie[channel]);
        StartMovie(theMovie[channel]);
        fSoundPlay[channel] = 1;
    }
    return 1;
}

int SoundProcess(int channel) {
    if (!validChannel(channel) || theMovie[channel].chunk == nullptr) return 1;
    Movie& movie = theMovie[channel];
    if (IsMovieDone(movie)) {
        fSoundPlay[channel] = 0;
        StopMovie(movie);
        return 1;
    }
    // The mixer plays on its own thread: nothing to hand it here.
    return 0;
}

void SoundEnd(int channel) {
    if (!validChannel(channel)) return;
    Movie& movie = theMovie[channel];
    if (fSoundPlay[channel] && !IsMovieDone(movie)) {
        StopMovie(movie);
        fSoundPlay[channel] = 0;
    }
    if (fSoundInit[channel] || movie.chunk != nullptr) {
        DisposeMovie(movie);
        fSoundInit[channel] = 0;
        // An empty channel plays nothing, even when its end was never polled.
        fSoundPlay[channel] = 0;
    }
}

int IsSoundStop(int channel) { return validChannel(channel) ? fSoundPlay[channel] : 0; }

int playCount() {
    int count = 0;
    for (int i = 0; i < kChannelCount; ++i)
        if (fSoundPlay[i]) ++count;
    return count;
}

}  // namespace saverkit::sound::channel
