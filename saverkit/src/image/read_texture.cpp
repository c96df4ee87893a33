// SPDX-License-Identifier: MIT
// Whole-image reads: open, expand every row to RGBA, close.

#include <cstdlib>

#include "image_internal.h"

namespace saverkit {

namespace {

using OpenFn = ImageRec* (*)(const char*);
using RowFn = bool (*)(ImageRec*, unsigned char*, int, int);
using CloseFn = void (*)(ImageRec*);

bool expandRows(ImageRec* image, RowFn getRow, unsigned char* result, unsigned char* rbuf, unsigned char* gbuf,
                unsigned char* bbuf, unsigned char* abuf) {
    const int xsize = image->xsize;
    unsigned char* lptr = result;
    for (int y = 0; y < image->ysize; ++y, lptr += static_cast<size_t>(xsize) * 4) {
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
            if (!getRow(image, rbuf, y, 0) || !getRow(image, abuf, y, 1)) return false;
            latorgba(rbuf, abuf, lptr, xsize);
        } else {
            if (!getRow(image, rbuf, y, 0)) return false;
            bwtorgba(rbuf, lptr, xsize);
        }
    }
    return true;
}

unsigned char* readTexture(const char* name, int* width, int* height, int* components, OpenFn open, RowFn getRow,
                           CloseFn close) {
    ImageRec* image = open(name);
    if (!image) return nullptr;
    *width = image->xsize;
    *height = image->ysize;
    *components = image->zsize;

    const size_t xsize = image->xsize;
    auto* result = static_cast<unsigned char*>(std::malloc(xsize * image->ysize * 4));
    // Zeroed, so a run-length row that ends early repeats the bytes of the row
    // above it rather than whatever the allocator left there.
    auto* rbuf = static_cast<unsigned char*>(std::calloc(xsize, 1));
    auto* gbuf = static_cast<unsigned char*>(std::calloc(xsize, 1));
    auto* bbuf = static_cast<unsigned char*>(std::calloc(xsize, 1));
    auto* abuf = static_cast<unsigned char*>(std::calloc(xsize, 1));
    bool ok = result && rbuf && gbuf && bbuf && abuf;
    if (!ok) image_detail::reportOutOfMemory();
    ok = ok && expandRows(image, getRow, result, rbuf, gbuf, bbuf, abuf);

    close(image);
    std::free(rbuf);
    std::free(gbuf);
    std::free(bbuf);
    std::free(abuf);
    if (!ok) {
        std::free(result);
        return nullptr;
    }
    return result;
}

}  // namespace

unsigned char* ftc_read_texture_cmp(const char* name, int* width, int* height, int* components) {
    return readTexture(name, width, height, components, ImageOpenCmp, ImageGetRowCmp, ImageCloseCmp);
}

unsigned char* ftc_read_texture(const char* name, int* width, int* height, int* components) {
    return readTexture(name, width, height, components, ImageOpen, ImageGetRow, ImageClose);
}

}  // namespace saverkit
