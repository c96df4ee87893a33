// SPDX-License-Identifier: MIT
// 1-bit greyscale PNG written through libpng into memory, for pictures whose
// pixels are only black or white (the skylines' window and light pictures).

#include <png.h>

#include <csetjmp>

#include "starrynight_art.h"

namespace lumora_art {

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> encodeOneBitPng(int width, int height, const std::vector<uint8_t>& white) {
    if (width <= 0 || height <= 0 || white.size() != static_cast<size_t>(width) * height) return {};
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    std::vector<uint8_t> packed(rowBytes * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (white[static_cast<size_t>(y) * width + x])
                packed[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = packed.data() + y * rowBytes;

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    // Fixed settings and no time stamp: the same pixels give the same file.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace lumora_art
