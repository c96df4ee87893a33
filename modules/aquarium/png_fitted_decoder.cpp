// SPDX-License-Identifier: MIT
#include "png_fitted_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace aquarium {

namespace {

// Shrinks a PNG while reading it, holding one source row and one output row of sums.
// decodePngAtSize() has libpng turn each row into RGBA and adds its pixels to the sums of the
// output pixels they fall on. Its flush step writes the averages when the output row changes, and
// once more after the last row. PngReader frees the libpng structures on every return, also the
// one taken after a decoding error.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void quietWarning(png_structp, png_const_charp) {}

}  // namespace

FittedPng decodePngAtSize(std::FILE* file, const std::string& path, int width, int height,
                          std::vector<uint8_t>* rgba, std::string* why, const std::atomic<bool>* cancel) {
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.png || !r.info) {
        *why = path + ": out of memory";
        return FittedPng::Failed;
    }
    // Everything that outlives a decoding error is made before setjmp.
    std::vector<png_byte> row;
    std::vector<uint64_t> sums;  // per output pixel of the current output row: r*a, g*a, b*a, a, count
    rgba->assign(static_cast<std::size_t>(width) * height * 4, 0);
    // libpng reports an error by jumping back here, and the jump runs no destructors; row and sums
    // are therefore only resized further down.
    if (setjmp(png_jmpbuf(r.png))) {
        *why = path + ": not a readable PNG";
        return FittedPng::Failed;
    }
    png_init_io(r.png, file);
    png_read_info(r.png, r.info);
    const png_uint_32 sourceWidth = png_get_image_width(r.png, r.info);
    const png_uint_32 sourceHeight = png_get_image_height(r.png, r.info);
    // Interlaced rows arrive in several passes, so no output row could be finished in turn. The
    // file position has moved by now: another decoder must rewind first.
    if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) return FittedPng::NotStreamed;
    if (sourceWidth == 0 || sourceHeight == 0 || width <= 0 || height <= 0) {
        *why = path + " has no pixels";
        return FittedPng::Failed;
    }
    // Every layout becomes 8-bit RGBA.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    // Adds an alpha of 255 only where the picture has none, so each pixel is four bytes in the
    // loops below.
    png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    // The row length is that of the RGBA layout only after png_read_update_info().
    row.resize(png_get_rowbytes(r.png, r.info));
    sums.assign(static_cast<std::size_t>(width) * 5, 0);

    auto flush = [&](int outRow) {
        uint8_t* out = rgba->data() + static_cast<std::size_t>(outRow) * width * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            uint64_t* s = &sums[static_cast<std::size_t>(x) * 5];
            if (s[4] != 0 && s[3] != 0) {
                // Adding half the divisor rounds to nearest. One opaque red and one transparent
                // pixel give red (255 * 255 + 127) / 255 = 255 and alpha (255 + 1) / 2 = 128, so
                // the edge fades without turning dark.
                out[0] = static_cast<uint8_t>((s[0] + s[3] / 2) / s[3]);
                out[1] = static_cast<uint8_t>((s[1] + s[3] / 2) / s[3]);
                out[2] = static_cast<uint8_t>((s[2] + s[3] / 2) / s[3]);
                out[3] = static_cast<uint8_t>((s[3] + s[4] / 2) / s[4]);
            }
            s[0] = s[1] = s[2] = s[3] = s[4] = 0;
        }
    };
    int currentRow = 0;
    for (png_uint_32 y = 0; y < sourceHeight; ++y) {
        // Looked at every 64 rows, row 0 included, so a cancel set beforehand stops it before any
        // row is read.
        if (cancel && (y & 63) == 0 && cancel->load(std::memory_order_relaxed)) {
            *why = path + ": no longer needed";
            return FittedPng::Failed;
        }
        png_read_row(r.png, row.data(), nullptr);
        // From 1000 rows to 300, row 3 falls on 900 / 1000 = 0 and row 4 on 1200 / 1000 = 1, which
        // flushes row 0.
        const int outRow = static_cast<int>(static_cast<uint64_t>(y) * height / sourceHeight);
        if (outRow != currentRow) {
            flush(currentRow);
            currentRow = outRow;
        }
        const png_byte* p = row.data();
        for (png_uint_32 x = 0; x < sourceWidth; ++x, p += 4) {
            uint64_t* s = &sums[static_cast<std::size_t>(static_cast<uint64_t>(x) * width / sourceWidth) * 5];
            s[0] += uint64_t{p[0]} * p[3];
            s[1] += uint64_t{p[1]} * p[3];
            s[2] += uint64_t{p[2]} * p[3];
            s[3] += p[3];
            s[4] += 1;
        }
    }
    flush(currentRow);
    return FittedPng::Decoded;
}

}  // namespace aquarium
