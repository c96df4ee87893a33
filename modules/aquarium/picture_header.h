// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// What kind of picture a file holds and how large it is, read from its own
// header before a decoder sees a byte: the tank shows PNG, JPEG, GIF, BMP and
// TIFF pictures and nothing else (no vector drawings, icons or other formats
// a decoding library might guess at), and refuses one whose decoded pixels
// would take more memory than any picture may.
namespace aquarium {

enum class PictureFormat { Png, Jpeg, Gif, Bmp, Tiff };

constexpr const char* kShownPictureFormats = "PNG, JPEG, GIF, BMP or TIFF";

// The decoding library's name of the format's loader ("png", "jpeg" ...).
const char* pictureLoaderName(PictureFormat format);

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    int width = 0, height = 0;    // the picture's own size (a GIF's: every frame's area)
    uint64_t decodedBytes = 0;    // its RGBA pixels at that size
};

// Reads the header of the picture in `file` (from its start; the position is
// left anywhere). False with the reason (no file name in it) for a format the
// tank does not show or a header that says no size.
bool readPictureHeader(std::FILE* file, PictureHeader* header, std::string* why);

// The header's size is one the tank decodes: 1 to 16384 pixels on a side and
// at most the decoded-size limit every picture reader keeps. False with the
// reason otherwise.
bool pictureSizeAccepted(const PictureHeader& header, std::string* why);

}  // namespace aquarium
