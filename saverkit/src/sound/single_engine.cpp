// SPDX-License-Identifier: MIT
// The single-sound engine: one sound at a time, streamed from its file by the
// mixer's music player, so its length costs no memory. Under a simulated
// clock (a headless run, or a run with a seed) the sound ends when its length
// has passed on that clock, whatever the mixer is doing, so a run repeats
// whatever the machine's load.

#include <SDL2/SDL_mixer.h>

#include "audio_device.h"
#include "playable_file.h"
#include "lumora/clock.h"
#include "lumora/log.h"
#include "saverkit/sound.h"

namespace saverkit::sound::single {
namespace {

struct Movie {
    Mix_Music* music = nullptr;
    int volume = 0;        // on the library's scale
    bool started = false;
    bool playedToEnd = false;
    bool onClock = false;  // playing on the simulated clock
    double endsAt = 0.0;
};

bool fEngineInit = false;
Movie theMovie;
unsigned char fSoundInit = 0;
unsigned char fSoundPlay = 0;
std::string reportModule;  // empty: failed loads stay quiet

void reportLoadError(const std::string& path) {
    if (!reportModule.empty()) SysLog(reportModule.c_str(), "Error %s", path.c_str());
}

// The mixer plays one music stream at a time: once ours was started, the
// stream going quiet means it reached its end.
bool IsMovieDone(Movie& movie) {
    if (movie.onClock) {
        if (clockSeconds() >= movie.endsAt) movie.playedToEnd = true;
        return movie.playedToEnd;
    }
    if (movie.started && !movie.playedToEnd && Mix_PlayingMusic() == 0) movie.playedToEnd = true;
    return movie.playedToEnd;
}

void StartMovie(Movie& movie) {
    movie.started = true;
    if (clockIsSimulated()) {
        // A length the decoder cannot tell counts as none: the sound ends at once.
        const double length = Mix_MusicDuration(movie.music);
        movie.onClock = true;
        movie.endsAt = clockSeconds() + (length > 0 ? length : 0.0);
    }
    if (Mix_PlayMusic(movie.music, 0) != 0) {
        if (!movie.onClock) movie.playedToEnd = true;
        return;
    }
    Mix_VolumeMusic(movie.volume);
}

// Freeing the music stops it when it is the one playing, and only then.
void DisposeMovie(Movie& movie) {
    if (movie.music != nullptr) Mix_FreeMusic(movie.music);
    movie = Movie{};
}

}  // namespace

int SoundEngineInit() {
    if (fEngineInit) return 1;
    fEngineInit = detail::openAudioDevice();
    return fEngineInit ? 1 : 0;
}

void SoundEngineClear() {
    if (!fEngineInit) return;
    detail::closeAudioDevice();
    fEngineInit = false;
}

int SoundInitByNSString(const std::string& path, int volume) {
    SoundEnd();
    FSSpec spec;
    if (FilePathToFSSpec(path, &spec) != 0) {
        reportLoadError(path);
        return 0;
    }
    return SoundInitByFSSpec(spec, volume);
}

int SoundInitByFSSpec(const FSSpec& spec, int volume) {
    if (!fEngineInit) return 0;
    SoundEnd();
    SDL_RWops* stream = OpenPlayableStream(spec.path);
    Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (music == nullptr) {
        reportLoadError(spec.path);
        return 0;
    }
    theMovie.music = music;
    theMovie.volume = LibraryVolume(volume);
    fSoundInit = 1;
    fSoundPlay = 0;
    return 1;
}

int SoundPlay() {
    if (!fSoundInit) return 1;
    if (!fSoundPlay) {
        StartMovie(theMovie);
        fSoundPlay = 1;
    }
    if (!IsMovieDone(theMovie)) return 0;
    fSoundInit = 0;
    fSoundPlay = 0;
    DisposeMovie(theMovie);
    return 1;
}

void SoundEnd() {
    // Releasing the music also stops it if it still plays.
    if (fSoundInit || theMovie.music != nullptr) DisposeMovie(theMovie);
    fSoundInit = 0;
    fSoundPlay = 0;
}

void SoundReportLoadErrors(const char* module) { reportModule = module != nullptr ? module : ""; }

}  // namespace saverkit::sound::single
