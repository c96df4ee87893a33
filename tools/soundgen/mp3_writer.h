// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "sounds.h"

namespace soundgen {

// Encodes a sound as a constant-bit-rate MP3 with an info frame (so players
// can trim the encoder's padding). Returns false with a message on failure.
bool writeMp3(const Sound& sound, const std::string& path, int kbps, std::string& error);

}  // namespace soundgen
