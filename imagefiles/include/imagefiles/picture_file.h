// SPDX-License-Identifier: MIT
#pragma once
// A picture file as the modules ship it: a "cmp" container or a plain SGI file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imagefiles {

enum class PictureFileKind { Container, PlainSgi };

// A plain SGI file starts with its magic number 474; anything else is taken
// for a container (whose first four bytes are not fixed).
PictureFileKind pictureFileKind(const std::string& path);

struct PictureInfo {
    PictureFileKind kind = PictureFileKind::Container;
    int width = 0, height = 0, channels = 0;
    int bytesPerSample = 1;
    bool runLength = false;
};

// Opens the picture and describes it. False when it cannot be read (the reader
// has printed why).
bool describePicture(const std::string& path, PictureInfo* info);

// Reads the picture as RGBA with the top row first (SGI row 0 is the bottom of
// the picture). False when it cannot be read (the reader has printed why).
bool readPictureUpright(const std::string& path, PictureInfo* info, std::vector<uint8_t>* rgba);

// When path is a container whose payload is a PNG file (as the one-bit
// pictures of the starry night skylines are), that PNG's bytes; nullopt,
// quietly, for any other file.
std::optional<std::vector<uint8_t>> containedPng(const std::string& path);

}  // namespace imagefiles
