#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The user's object pictures: any picture file GdkPixbuf reads (PNG, JPEG,
// GIF, WebP, TIFF, BMP ...), fitted into a 512 x 512 texture with a
// transparent border, keeping its aspect.
namespace aquarium {

constexpr int kObjectTextureSide = 512;
constexpr int kLargestPictureSide = 16384;  // larger pictures are refused from their header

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

// Reads the file's size from its header, refuses pictures over 16384 on a
// side, then decodes it straight at the fitted size (a large photograph is
// never decoded at its full size first). False with a one-line reason.
bool decodeObjectPicture(const std::string& path, ObjectPicture* out, std::string* why);

// Copies `height` rows of `width` pixels (RGB or RGBA, `rowStride` bytes a
// row, top row first) into the 512 x 512 RGBA texture at the fit's offsets.
void placeFittedPixels(const uint8_t* pixels, int rowStride, int channels, const PictureFit& fit,
                       std::vector<uint8_t>* texture);

// Whether the file is a picture the decoder can read, and its size.
bool pictureFileSize(const std::string& path, int* width, int* height, std::string* why);

// Uploads the texture's pixels into GL texture `name` (512 x 512 RGBA,
// nearest filtering, modulated by the current colour). The GL context must be
// current.
void uploadObjectTexture(unsigned name, const std::vector<uint8_t>& rgba);

}  // namespace aquarium
