// SPDX-License-Identifier: MIT
// Whole-image reads: open, expand every row to RGBA, close.

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "image_internal.h"
#include "kept_buffer.h"

namespace saverkit {

namespace {

using OpenFn = ImageRec* (*)(const char*);
using RowFn = bool (*)(ImageRec*, unsigned char*, int, int);
using CloseFn = void (*)(ImageRec*);

using image_detail::KeptBuffer;

// The number of channels picks the reads for each row, and the loop stops at the first row that
// fails. The result is then only partly filled, so the caller must discard it. Each row buffer
// needs xsize bytes and result needs xsize * ysize * 4.
bool expandRows(ImageRec* image, RowFn getRow, unsigned char* result, unsigned char* rbuf, unsigned char* gbuf,
                unsigned char* bbuf, unsigned char* abuf) {
    const int xsize = image->xsize;
    unsigned char* lptr = result;
    // The output is packed without padding: at a width of 100, row 3 starts at byte 1200.
    for (int y = 0; y < image->ysize; ++y, lptr += static_cast<size_t>(xsize) * 4) {
        // Channels after the fourth are never read.
        if (image->zsize >= 4) {
            if (!getRow(image, rbuf, y, 0) || !getRow(image, gbuf, y, 1) || !getRow(image, bbuf, y, 2) ||
                !getRow(image, abuf, y, 3))
                return false;
            rgbatorgba(rbuf, gbuf, bbuf, abuf, lptr, xsize);
        } else if (image->zsize == 3) {
            if (!getRow(image, rbuf, y, 0) || !getRow(image, gbuf, y, 1) || !getRow(image, bbuf, y, 2))
                return false;
            rgbtorgba(rbuf, gbuf, bbuf, lptr, xsize);
        } else if (image->zsize == 2) {
            // With two channels, alpha is channel 1, not channel 3 as in the four-channel case.
            if (!getRow(image, rbuf, y, 0) || !getRow(image, abuf, y, 1)) return false;
            latorgba(rbuf, abuf, lptr, xsize);
        } else {
            if (!getRow(image, rbuf, y, 0)) return false;
            bwtorgba(rbuf, lptr, xsize);
        }
    }
    return true;
}

// The four rows of one channel each that every picture is expanded through,
// one set per thread, so pictures may be read on several threads at once.
thread_local KeptBuffer rowBuffer;

// Reads the image and expands it into the RGBA block that allocate(bytes)
// gives (null when it cannot). False, with the block given back through
// discard, on any failure.
template <typename Allocate, typename Discard>
bool readTexture(const char* name, int* width, int* height, int* components, OpenFn open, RowFn getRow,
                 CloseFn close, Allocate allocate, Discard discard) {
    ImageRec* image = open(name);
    if (!image) return false;
    *width = image->xsize;
    *height = image->ysize;
    *components = image->zsize;

    const size_t xsize = image->xsize;
    unsigned char* result = allocate(xsize * image->ysize * 4);
    unsigned char* rows = rowBuffer.take(xsize * 4);
    bool ok = result && rows;
    if (!ok) image_detail::reportOutOfMemory();
    // Zeroed, so a run-length row that ends early repeats the bytes of the row
    // above it rather than whatever an earlier picture left there.
    if (rows) std::memset(rows, 0, xsize * 4);
    ok = ok && expandRows(image, getRow, result, rows, rows + xsize, rows + 2 * xsize, rows + 3 * xsize);

    close(image);
    rowBuffer.done();
    if (!ok && result) discard(result);
    return ok;
}

unsigned char* readToMalloc(const char* name, int* width, int* height, int* components, OpenFn open, RowFn getRow,
                            CloseFn close) {
    unsigned char* result = nullptr;
    const bool ok = readTexture(
        name, width, height, components, open, getRow, close,
        [&result](size_t bytes) { return result = static_cast<unsigned char*>(std::malloc(bytes)); },
        [](unsigned char* block) { std::free(block); });
    return ok ? result : nullptr;
}

}  // namespace

unsigned char* ftc_read_texture_cmp(const char* name, int* width, int* height, int* components) {
    return readToMalloc(name, width, height, components, ImageOpenCmp, ImageGetRowCmp, ImageCloseCmp);
}

unsigned char* ftc_read_texture(const char* name, int* width, int* height, int* components) {
    return readToMalloc(name, width, height, components, ImageOpen, ImageGetRow, ImageClose);
}

bool ftc_read_texture_cmp_into(const char* name, std::vector<unsigned char>& rgba, int* width, int* height,
                               int* components) {
    const bool ok = readTexture(
        name, width, height, components, ImageOpenCmp, ImageGetRowCmp, ImageCloseCmp,
        [&rgba](size_t bytes) {
            // Only the picture's own bytes: a vector grown for a larger one
            // keeps its storage.
            try {
                rgba.resize(bytes);
            } catch (const std::bad_alloc&) {
                return static_cast<unsigned char*>(nullptr);
            }
            return rgba.data();
        },
        [](unsigned char*) {});
    if (!ok) rgba.clear();
    return ok;
}

void releaseLargePixels(std::vector<unsigned char>& rgba) {
    if (rgba.capacity() > image_detail::kKeptBufferLimit) std::vector<unsigned char>().swap(rgba);
}

}  // namespace saverkit
