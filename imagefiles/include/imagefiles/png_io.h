// SPDX-License-Identifier: MIT
#pragma once
// PNG files for the image tool: read into 1 to 4 channels, write RGBA.

#include <cstdint>
#include <string>
#include <vector>

namespace imagefiles {

// Samples interleaved per pixel, rows top first, as a PNG stores them.
struct PngPicture {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
    std::vector<uint8_t> samples;
};

// Reads any PNG as 8-bit samples, keeping whether it has colour and alpha (a
// palette becomes RGB, or RGBA when it has transparency). False with a reason.
// With maxSide, a picture wider or higher than that is refused from its header,
// before its pixels are allocated; so is one whose RGBA pixels would pass the
// reader's decoded-size limit (saverkit::kMaxDecodedBytes).
bool readPng(const std::string& path, PngPicture* picture, std::string* error, int maxSide = 0);
// The same for a PNG file's bytes; name is what the reason starts with.
bool readPngBytes(const std::vector<uint8_t>& bytes, const std::string& name, PngPicture* picture,
                  std::string* error, int maxSide = 0);

// Writes top-row-first RGBA pixels as an 8-bit RGBA PNG.
bool writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error);

}  // namespace imagefiles
