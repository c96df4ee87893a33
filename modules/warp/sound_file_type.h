// SPDX-License-Identifier: MIT
#pragma once
// Telling a sound file by its first bytes rather than by its name.

#include <string>
#include <vector>

namespace warp {

enum class SoundFileType {
    NotSound,  // missing, unreadable, or no sound format we know
    Aiff,      // also audio CD tracks, which are AIFF files
    Wav,
    Snd,       // Sun/NeXT audio
    Mp3,
    Ogg,
    Flac,
};

// The type of the sound in the file at path, from its content.
SoundFileType soundFileTypeOf(const std::string& path);
// The same for the first bytes of a file (at least 12 are needed to tell).
SoundFileType soundFileTypeOfBytes(const unsigned char* bytes, std::size_t size);

const char* soundFileTypeName(SoundFileType type);

// The extensions the open panel offers, for the formats above.
const std::vector<std::string>& soundFileExtensions();

}  // namespace warp
