// SPDX-License-Identifier: MIT
#pragma once
// Opening a sound file for the audio library: the file is opened without
// blocking, checked to be a regular file on the open descriptor, and its
// header checked (saverkit/sound_header.h) before the library sees a byte of
// it. The library then reads from that same open file, never from the name.

#include <cstdio>
#include <string>

struct SDL_RWops;

namespace saverkit::sound {

// The checked file, at its start; null with an errno value in *code and the
// reason in *problem.
std::FILE* OpenPlayableFile(const std::string& path, int* code, std::string* problem);

// The checked file as a stream the library reads and closes; null (the reason
// is then the library's error text) when it cannot be played.
SDL_RWops* OpenPlayableStream(const std::string& path);

}  // namespace saverkit::sound
