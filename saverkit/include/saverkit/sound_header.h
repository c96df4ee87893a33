// SPDX-License-Identifier: MIT
#pragma once
// A look at the header of an AIFF or WAV file before the audio library gets
// it. The library trusts these headers: a file that says it has no channels
// divides by zero in the mixer, and one with a sample rate of 0 plays for
// ever. Files that are neither AIFF nor WAV (MP3 and the rest) are left to the
// library.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace saverkit::sound {

// Sample rates and channel counts a sound file may state.
constexpr double kMinSampleRate = 1000;
constexpr double kMaxSampleRate = 768000;
constexpr int kMaxChannels = 32;

// Reads count bytes at offset into out; false when they are not all there.
using ReadAt = std::function<bool(uint64_t offset, void* out, std::size_t count)>;

// True when the file of fileSize bytes read through readAt is not an AIFF or
// WAV file, or is one whose header describes sound the library can play:
// chunks within the file, a format chunk with 1 to kMaxChannels channels, a
// sample rate from kMinSampleRate to kMaxSampleRate, sample sizes and frame
// sizes that are not 0, and a sound data chunk. Otherwise false, with what is
// wrong in *problem ("the AIFF header says 0 channels").
bool checkSoundHeader(const ReadAt& readAt, uint64_t fileSize, std::string* problem);

// The same over bytes in memory.
bool checkSoundHeaderBytes(const uint8_t* data, std::size_t size, std::string* problem);

}  // namespace saverkit::sound
