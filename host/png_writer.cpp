// SPDX-License-Identifier: MIT
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lumora/atomic_file.h"

namespace {
// Encodes the picture into file; false when libpng gives up.
bool encodeRgbPng(FILE* file, int width, int height, const std::vector<uint8_t>& rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = &rgba[static_cast<size_t>(y) * width * 4];
            for (int x = 0; x < width; ++x) {
                row[static_cast<size_t>(x) * 3 + 0] = src[x * 4 + 0];
                row[static_cast<size_t>(x) * 3 + 1] = src[x * 4 + 1];
                row[static_cast<size_t>(x) * 3 + 2] = src[x * 4 + 2];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}
}  // namespace

bool writePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        *error = "no picture to write";
        return false;
    }
    // The picture goes to a temporary file renamed over the path only once
    // it is complete: a failed write leaves what was there before. Rendered
    // frames can be written by the thousand, so the disk is not waited for.
    lumora::AtomicOutput output;
    std::string reason;
    if (!output.open(path, &reason, lumora::AtomicOutput::Sync::AtomicOnly)) {
        *error = "cannot write " + path + ": " + reason;
        return false;
    }
    if (!encodeRgbPng(output.stream(), width, height, rgba)) {
        *error = "cannot write " + path;
        return false;
    }
    if (!output.commit(&reason)) {
        *error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}
