// SPDX-License-Identifier: MIT
#include "skyline_data.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <lumora/module_support.h>
#include <lumora/regular_file.h>

namespace starrynight {

// Turns the bitmaps of one scene into lists of window and warning-light positions. loadPointLists
// builds the resource names, readBitmap passes each file through cmpRead and bitmapFromImageData,
// and scanPictures turns the resulting bits into points. A failure at any stage comes back as
// nullopt and ends as a null picture, hence an empty list. The lists are plain globals that a load
// rewrites in place: entries from pointCount or redPointCount onward are leftovers and must not be
// read.
const char* const kSceneNames[kSceneCount] = {"si", "yo", "ha", "oo"};

// loadPointLists takes its number as an argument and does not set this, so its caller keeps the
// two in step.
int scene = 0;
// One place per pixel, 640 * 480 = 307200, which is why scanPictures can append windows without a
// limit check.
point2 cashPoint[kMaxWindows];
int pointCount = 0;
point2 redLight[kMaxRedLights];
int redPointCount = 0;

namespace {

// Bytes 0-3 are not interpreted, 4-7 give the expanded size and 8-11 the compressed size.
constexpr size_t kContainerHeaderSize = 12;
// deflate cannot expand data by much more than 1032 to 1: a header that says
// more describes no stream of that length, and must not drive an allocation.
constexpr uint64_t kMaxInflateRatio = 1040;
constexpr uint64_t kMaxPayloadBytes = 0x7fffffffu;
// The largest side the decoder accepts, checked before pixels are allocated.
constexpr uint32_t kMaxSide = 16384;

// Each byte is widened before its shift, because a promoted int would overflow for a top byte of
// 0x80 or more.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::optional<std::vector<uint8_t>> readWholeFile(const char* path) {
    std::string text, error;
    if (!lumora::readRegularFile(path, &text, &error)) return std::nullopt;
    return std::vector<uint8_t>(text.begin(), text.end());
}

// rc is Z_OK when the stream was sound but too short; then only the first line is logged.
void logUncompressError(int rc) {
    MODULE_LOG("uncompress - Error");
    if (rc == Z_MEM_ERROR) MODULE_LOG("MEM");
    else if (rc == Z_BUF_ERROR) MODULE_LOG("BUF");
    else if (rc == Z_DATA_ERROR) MODULE_LOG("DATA");
}

bool inside(const BitmapRep& rep, int x, int y) { return x >= 0 && y >= 0 && x < rep.width && y < rep.height; }

std::optional<BitmapRep> readBitmap(const std::string& name) {
    const std::optional<std::string> path = bundleForClass().pathForResource(name, "cmp");
    if (!path) {
        MODULE_LOG("no picture %s.cmp", name.c_str());
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> payload = cmpRead(path->c_str());
    if (!payload) return std::nullopt;
    std::optional<BitmapRep> bitmap = bitmapFromImageData(*payload);
    if (!bitmap) MODULE_LOG("%s is not a picture that can be read", path->c_str());
    return bitmap;
}

}  // namespace

std::optional<std::vector<uint8_t>> cmpRead(const char* path) {
    std::optional<std::vector<uint8_t>> file = path ? readWholeFile(path) : std::nullopt;
    if (!file) {
        MODULE_LOG("cannot read %s", path ? path : "(no file)");
        return std::nullopt;
    }
    // A file shorter than its header has no sizes: it reads as empty ones.
    uint8_t header[kContainerHeaderSize] = {};
    for (size_t i = 0; i < kContainerHeaderSize && i < file->size(); ++i) header[i] = (*file)[i];
    const uint32_t srcsize = bigEndian32(header + 4);
    const uint32_t datasize = bigEndian32(header + 8);
    // Only the compressed bytes that are really there are handed to zlib.
    const size_t present = file->size() > kContainerHeaderSize ? file->size() - kContainerHeaderSize : 0;
    // If the header says 500 but 300 bytes follow it, zlib gets 300.
    const size_t compressedLength = std::min<size_t>(datasize, present);

    if (srcsize > kMaxPayloadBytes || srcsize > uint64_t{datasize} * kMaxInflateRatio + 1024) {
        MODULE_LOG("Can't Alloc");
        return std::nullopt;
    }
    // malloc(0) may return null, which would look like a failed allocation, so an empty payload
    // still asks for one byte.
    std::unique_ptr<uint8_t, decltype(&std::free)> work(static_cast<uint8_t*>(std::malloc(srcsize ? srcsize : 1)),
                                                       &std::free);
    if (!work) {
        MODULE_LOG("Can't Alloc");
        return std::nullopt;
    }
    // Goes in as the room in work and comes back as the number of bytes written.
    uLongf length = srcsize;
    const int rc = uncompress(work.get(), &length, file->data() + (present ? kContainerHeaderSize : 0),
                              static_cast<uLong>(compressedLength));
    if (rc != Z_OK || length != srcsize) {
        // A stream that ends before srcsize bytes is as broken as one that fails.
        logUncompressError(rc);
        return std::nullopt;
    }
    return std::vector<uint8_t>(work.get(), work.get() + srcsize);
}

std::optional<BitmapRep> bitmapFromImageData(const std::vector<uint8_t>& data) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (data.empty() || !png_image_begin_read_from_memory(&image, data.data(), data.size())) return std::nullopt;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        // The opened image holds decoder state until the read is finished, so leaving here has to
        // release it.
        png_image_free(&image);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: one
    // byte per pixel here.
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    BitmapRep rep;
    rep.width = static_cast<int>(image.width);
    rep.height = static_cast<int>(image.height);
    // Rounds up to whole bytes: 640 pixels take 80 bytes, 641 take 81.
    rep.bytesPerRow = (rep.width + 7) / 8;
    rep.data.assign(static_cast<size_t>(rep.bytesPerRow) * rep.height, 0);
    // Pixel x = 10 goes to byte 1 of its row under mask 0x80 >> 2 = 0x20; GetPixelLevel1bit undoes
    // this with a shift by 5.
    for (int y = 0; y < rep.height; ++y)
        for (int x = 0; x < rep.width; ++x)
            if (grey[static_cast<size_t>(y) * rep.width + x] >= 128)
                rep.data[static_cast<size_t>(y) * rep.bytesPerRow + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return rep;
}

int GetPixelLevel1bit(BitmapRep& rep, int x, int y) {
    if (!inside(rep, x, y)) {
        if (!rep.reportedAreaOver) MODULE_LOG("Area Over");
        rep.reportedAreaOver = true;
        return 0;
    }
    const uint8_t byte = rep.data[static_cast<size_t>(x / 8) + static_cast<size_t>(y) * rep.bytesPerRow];
    return (byte >> (7 - x % 8)) & 1 ? 0 : 1;
}

void scanPictures(BitmapRep* window, BitmapRep* light) {
    redPointCount = 0;
    pointCount = 0;
    for (int r = 0; r < kPictureHeight; ++r) {
        for (int c = 0; c < kPictureWidth; ++c) {
            const point2 here = {static_cast<float>(c), static_cast<float>(kPictureHeight - 1 - r)};
            // Outside a small light picture there is nothing to light: its
            // pixels read 0 there, which would otherwise mean "white".
            if (light && GetPixelLevel1bit(*light, c, r) == 0 && inside(*light, c, r) &&
                redPointCount < kMaxRedLights)
                redLight[redPointCount++] = here;
            // No inside test is needed for windows, since a pixel outside reads 0 and only 1
            // counts.
            if (window && GetPixelLevel1bit(*window, c, r) == 1) cashPoint[pointCount++] = here;
        }
    }
}

void loadPointLists(int sceneNumber) {
    if (sceneNumber < 0 || sceneNumber >= kSceneCount) {
        pointCount = redPointCount = 0;
        return;
    }
    const std::string n = kSceneNames[sceneNumber];
    std::optional<BitmapRep> window = readBitmap(n + "_a");
    // Scene 3 has no light picture, so none is looked up and no missing file is logged.
    std::optional<BitmapRep> light = sceneNumber < 3 ? readBitmap(n + "_l") : std::nullopt;
    scanPictures(window ? &*window : nullptr, light ? &*light : nullptr);
}

}  // namespace starrynight
