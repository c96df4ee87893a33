// SPDX-License-Identifier: MIT
#pragma once
// Writer of SGI images (one byte per sample, 1 to 4 channels, plain or
// run-length rows) and of the "cmp" container around them. What it writes is
// what the reader in image.h reads back.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace saverkit {

enum class SgiStorage { Plain, RunLength };

// Samples interleaved per pixel (channels bytes each), rows packed, SGI row 0
// (the bottom of the picture) first.
struct SgiPicture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> samples;
};

// The first four bytes of every container this writer makes.
inline constexpr char kContainerMagic[4] = {'L', 'C', 'M', 'P'};

// A complete SGI image file; empty when the dimensions are outside 1..16384,
// the channels outside 1..4, or the samples do not match them.
std::vector<uint8_t> encodeSgi(const SgiPicture& picture, SgiStorage storage);

// A container around any payload (an SGI image, or other data shipped the
// same way): magic, sizes, and the payload compressed at zlib's best level,
// so the same payload always gives the same bytes. Empty for a payload over 2 GiB.
std::vector<uint8_t> packContainer(std::span<const uint8_t> payload);

// Writes bytes to path through a temporary file, flushed to disk and renamed
// over it, so a reader never sees half a file (see lumora/atomic_file.h for
// what a destination may be). False with "<path>: <reason>" in *error.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace saverkit
