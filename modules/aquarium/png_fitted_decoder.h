// SPDX-License-Identifier: MIT
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Decodes a PNG straight at a smaller size, row by row: each output pixel is
// the average (weighted by alpha) of the source pixels that fall on it, so a
// large picture never needs its full-size pixels in memory.
namespace aquarium {

enum class FittedPng {
    Decoded,      // *rgba holds width x height RGBA pixels, top row first
    NotStreamed,  // an interlaced PNG, which cannot be read row by row: decode it another way
    Failed,       // unreadable; *why says why
};

// Reads from the start of `file` (named `path` in messages); stops with
// Failed when *cancel becomes true.
FittedPng decodePngAtSize(std::FILE* file, const std::string& path, int width, int height,
                          std::vector<uint8_t>* rgba, std::string* why, const std::atomic<bool>* cancel = nullptr);

}  // namespace aquarium
