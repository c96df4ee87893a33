// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes top-row-first RGBA pixels as an opaque 8-bit RGB PNG. The same pixels
// always give the same bytes (no time stamp or other varying chunk).
bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);
