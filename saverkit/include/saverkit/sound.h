// SPDX-License-Identifier: MIT
#pragma once
// Sound playback for the modules, in two engines with the same function names:
//
//  - saverkit::sound::channel: up to 15 sounds loaded at once, one per channel
//    (0..14, -1 for none); the caller polls every channel once per frame with
//    SoundProcess. Sounds are decoded into memory when loaded, so starting one
//    costs nothing; meant for a module's own short effects.
//  - saverkit::sound::single: one sound at a time, streamed from its file, so
//    long user files (an hour of music) cost no more memory than a short one.
//    SoundPlay starts the loaded sound and is then polled until it reports the
//    end, at which point the sound is released.
//
// A module uses exactly one of the two namespaces. saverkit is linked into
// every plug-in with hidden symbols, so each plug-in has its own engine state.
//
// Volumes are on a 16-bit scale where 256 is full volume; 0 and below are
// silent and anything above 256 plays at full volume. Sounds never loop by
// themselves: a caller that wants a sound again starts it again.
//
// While the engine is off (SoundEngineInit not called, or it found no audio
// device) every load fails and every other call does nothing, so a module
// simply runs silent. Everything is called from the module's drawing thread.

#include <string>

namespace saverkit::sound {

// A file that a sound may be loaded from: made by FilePathToFSSpec.
struct FSSpec {
    std::string path;
};

constexpr int kChannelCount = 15;
constexpr int kFullVolume = 256;

// 0 when the path names a readable regular file whose header (for AIFF and
// WAV files) describes sound that can be played (spec then holds it), else a
// nonzero error code (an errno value; EINVAL for a header that cannot be
// played); spec may be null.
int FilePathToFSSpec(const std::string& path, FSSpec* spec);
// The same check, with what is wrong in *problem ("No such file or
// directory", "the AIFF header says 0 channels").
int CheckPlayableFile(const std::string& path, std::string* problem);

// The volume on the audio library's scale: the 16-bit scale mapped linearly
// and clamped into 0..128.
int LibraryVolume(int volume);

// The audio library's description of the last failure (no device, a file it
// cannot decode), for messages to the user.
const char* SoundErrorText();

namespace channel {

// Opens the audio device. 1 when sounds can be loaded, else 0. Calling it
// again while the engine is on releases every loaded sound.
int SoundEngineInit();
// Ends every channel and closes the audio device.
void SoundEngineClear();
// The lowest channel holding no sound, or -1 when all 15 are in use.
int SearchEmptyChannel();
using saverkit::sound::FilePathToFSSpec;
// Loads a file into the lowest empty channel, stopped and at its start.
// Returns the channel, or -1 (no free channel, no such file, unplayable file).
int SoundInitByNSString(const std::string& path, int volume);
// Loads into the given channel (ending what it held). 1 loaded, 0 failed.
int SoundInitByFSSpec(const FSSpec& spec, int volume, int channel);
// Starts a loaded, idle channel from its beginning; a channel that is still
// flagged as playing is left alone. Always 1.
int SoundPlay(int channel);
// Polls a channel: 1 when it is empty or its sound has finished (which clears
// its playing flag), 0 while it plays or waits to be started.
int SoundProcess(int channel);
// Stops the channel's sound if it still plays and releases it.
void SoundEnd(int channel);
// Nonzero from SoundPlay until SoundProcess has seen the end (or SoundEnd).
int IsSoundStop(int channel);
// How many channels are flagged as playing.
int playCount();

}  // namespace channel

namespace single {

// Opens the audio device. 1 when sounds can be loaded, else 0. Calling it
// again while the engine is on changes nothing.
int SoundEngineInit();
// Closes the audio device; a loaded sound stays loaded (end it first).
void SoundEngineClear();
using saverkit::sound::FilePathToFSSpec;
// Loads a file as the one sound (releasing any sound still held), at its
// start and not playing. 1 loaded, 0 failed.
int SoundInitByNSString(const std::string& path, int volume);
int SoundInitByFSSpec(const FSSpec& spec, int volume);
// 1 when nothing is loaded. Otherwise starts the sound on the first call, then
// returns 0 while it plays; once it has played to its end the sound is
// released and 1 is returned, and so on until the next load.
int SoundPlay();
// Stops the sound if it still plays and releases it.
void SoundEnd();
// When given a module name, a file that cannot be loaded is written to the
// system log under that name as "Error <path>"; nullptr (the default) keeps
// failed loads quiet.
void SoundReportLoadErrors(const char* module);

}  // namespace single

}  // namespace saverkit::sound
