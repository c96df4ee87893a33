// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "sounds.h"

namespace soundgen {

// An AIFF file of 16-bit samples at the synthesis rate.
std::vector<unsigned char> encodeAiff(const Sound& sound);
bool writeAiff(const Sound& sound, const std::string& path, std::string& error);

}  // namespace soundgen
