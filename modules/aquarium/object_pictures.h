// SPDX-License-Identifier: MIT
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The user's object pictures: PNG, JPEG, GIF, BMP and TIFF files (see
// picture_header.h), fitted into a 512 x 512 texture with a transparent
// border, keeping its aspect.
namespace aquarium {

constexpr int kObjectTextureSide = 512;
constexpr int kLargestPictureSide = 16384;  // larger pictures are refused from their header
// Larger picture files are neither read nor copied into the objects folder.
constexpr uint64_t kLargestPictureFile = 64u << 20;

// Where a picture of w x h pixels lands inside the 512 x 512 texture.
struct PictureFit {
    int width, height;      // the drawn size
    int rowOffset;          // transparent rows above the picture
    int columnOffset;       // transparent columns left of it
};
PictureFit fitPicture(int width, int height);

// A picture decoded at its fitted size and placed in the texture's pixels:
// 512 x 512 RGBA, top row first, transparent black around the picture.
struct ObjectPicture {
    int naturalWidth = 0, naturalHeight = 0;  // the file's own size
    std::vector<uint8_t> rgba;
};

struct PictureHeader;

// A picture file opened for decoding; the stream is closed when it goes.
struct OpenPicture {
    std::FILE* file = nullptr;
    OpenPicture() = default;
    OpenPicture(const OpenPicture&) = delete;
    OpenPicture& operator=(const OpenPicture&) = delete;
    ~OpenPicture() {
        if (file) std::fclose(file);
    }
};

// Opens the picture through the regular-file check and reads its header: a
// FIFO, device or folder is never read, a file larger than any picture the
// tank copies is refused from its size, and only the formats the tank shows
// with a size it accepts get past. On success the stream stands at the
// file's start again; false with a one-line reason that names the file.
bool openPicture(const std::string& path, OpenPicture* picture, PictureHeader* header, std::string* why);

// Opens the file only when it is a regular file, reads its format and size
// from its header, refuses other formats and pictures over 16384 on a side or
// over the decoded-size limit, then decodes it straight at the fitted size (a
// large photograph is never decoded at its full size first). False with a
// one-line reason; also when *cancel becomes true while it decodes.
bool decodeObjectPicture(const std::string& path, ObjectPicture* out, std::string* why,
                         const std::atomic<bool>* cancel = nullptr);

// Copies `height` rows of `width` pixels (RGB or RGBA, `rowStride` bytes a
// row, top row first) into the 512 x 512 RGBA texture at the fit's offsets.
void placeFittedPixels(const uint8_t* pixels, int rowStride, int channels, const PictureFit& fit,
                       std::vector<uint8_t>* texture);

// Uploads the texture's pixels into GL texture `name` (512 x 512 RGBA,
// nearest filtering, modulated by the current colour). The GL context must be
// current.
void uploadObjectTexture(unsigned name, const std::vector<uint8_t>& rgba);

}  // namespace aquarium
