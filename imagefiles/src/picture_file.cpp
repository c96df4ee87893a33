// SPDX-License-Identifier: MIT
#include "imagefiles/picture_file.h"

#include "imagefiles/png_io.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include <zlib.h>


#include "lumora/regular_file.h"
#include "saverkit/image.h"

namespace imagefiles {

// A file that cannot be opened or has fewer than two bytes counts as a container, so the container
// reader gets to report the problem.
PictureFileKind pictureFileKind(const std::string& path) {
    unsigned char magic[2] = {};
    std::string ignored;  // the reader that opens it next says what is wrong
    if (FILE* f = lumora::openRegularFileStream(path, &ignored)) {
        if (std::fread(magic, 1, 2, f) != 2) magic[0] = magic[1] = 0;
        std::fclose(f);
    }
    // The magic number is stored high byte first: 0x01 * 256 + 0xDA = 474.
    return magic[0] == 0x01 && magic[1] == 0xDA ? PictureFileKind::PlainSgi : PictureFileKind::Container;
}

namespace {
void describeRecord(const saverkit::ImageRec& image, PictureInfo* info) {
    info->width = image.xsize;
    info->height = image.ysize;
    info->channels = image.zsize;
    // The low byte of the type is the sample size, so 0x0102 means 2 bytes.
    info->bytesPerSample = image.type & 0xFF;
    info->runLength = saverkit::isRunLength(&image);
}
}  // namespace

bool describePicture(const std::string& path, PictureInfo* info) {
    info->kind = pictureFileKind(path);
    if (info->kind == PictureFileKind::Container) {
        // The header alone: describing a picture never decodes it.
        saverkit::ImageRec header{};
        if (!saverkit::ImageReadHeaderCmp(path.c_str(), &header)) return false;
        describeRecord(header, info);
        return true;
    }
    saverkit::ImageRec* image = saverkit::ImageOpen(path.c_str());
    if (!image) return false;
    describeRecord(*image, info);
    saverkit::ImageClose(image);
    return true;
}

namespace {

// A container holding a PNG (the starry night's one-bit pictures): its pixels
// as RGBA, top row first as a PNG keeps them.
bool readContainedPngUpright(const std::string& path, const std::vector<uint8_t>& png, PictureInfo* info,
                             std::vector<uint8_t>* rgba) {
    PngPicture picture;
    std::string error;
    if (!readPngBytes(png, path, &picture, &error, static_cast<int>(saverkit::kMaxImageSide))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    *info = PictureInfo{};
    info->kind = PictureFileKind::Container;
    info->width = picture.width;
    info->height = picture.height;
    info->channels = picture.channels;
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    rgba->assign(pixels * 4, 255);
    for (std::size_t i = 0; i < pixels; ++i) {
        const uint8_t* in = picture.samples.data() + i * static_cast<std::size_t>(picture.channels);
        uint8_t* out = rgba->data() + i * 4;
        const bool colour = picture.channels >= 3;
        out[0] = in[0];
        out[1] = colour ? in[1] : in[0];
        out[2] = colour ? in[2] : in[0];
        if (picture.channels == 2) out[3] = in[1];
        if (picture.channels == 4) out[3] = in[3];
    }
    return true;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Whether the deflate stream in bytes starts with the PNG signature: only
// the first eight bytes are inflated, so a payload that is no PNG costs
// nothing however large its header says it is.
bool inflatesToPngSignature(const uint8_t* bytes, uint32_t size) {
    uint8_t first[sizeof kPngSignature] = {};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = size;
    stream.next_out = first;
    stream.avail_out = sizeof first;
    int rc = Z_OK;
    while (stream.avail_out > 0 && rc == Z_OK) rc = inflate(&stream, Z_NO_FLUSH);
    inflateEnd(&stream);
    return stream.avail_out == 0 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), first);
}

}  // namespace

bool readPictureUpright(const std::string& path, PictureInfo* info, std::vector<uint8_t>* rgba) {
    if (const auto png = containedPng(path)) return readContainedPngUpright(path, *png, info, rgba);
    if (!describePicture(path, info)) return false;
    if (info->bytesPerSample > 1) {
        std::fprintf(stderr, "%s: %d bytes per sample are not supported (only 1)\n", path.c_str(),
                     info->bytesPerSample);
        return false;
    }
    int width = 0, height = 0, components = 0;
    unsigned char* pixels = info->kind == PictureFileKind::Container
                                ? saverkit::ftc_read_texture_cmp(path.c_str(), &width, &height, &components)
                                : saverkit::ftc_read_texture(path.c_str(), &width, &height, &components);
    if (!pixels) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    try {
        rgba->resize(rowBytes * height);
    } catch (const std::bad_alloc&) {
        std::free(pixels);
        std::fputs("Out of memory!\n", stderr);
        return false;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba->data() + rowBytes * (height - 1 - y), pixels + rowBytes * y, rowBytes);
    std::free(pixels);
    return true;
}

std::optional<std::vector<uint8_t>> containedPng(const std::string& path) {
    // Read like every other input: never blocking on a FIFO, never a folder.
    std::string contents, ignored;
    if (!lumora::readRegularFile(path, &contents, &ignored)) return std::nullopt;
    const std::vector<uint8_t> file(contents.begin(), contents.end());
    if (file.size() < saverkit::kContainerHeaderSize) return std::nullopt;
    auto word = [&](size_t at) {
        return uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 | uint32_t{file[at + 2]} << 8 | file[at + 3];
    };
    const uint32_t srcsize = word(4), datasize = word(8);
    // deflate expands at most about 1032 to 1: larger claims are not believed.
    // Nor is a payload past the decoded-size limit: the claim must not drive
    // an allocation before the picture's reader refuses it.
    const uint8_t* compressed = file.data() + saverkit::kContainerHeaderSize;
    if (datasize > file.size() - saverkit::kContainerHeaderSize || srcsize < sizeof kPngSignature ||
        srcsize > saverkit::kMaxDecodedBytes || srcsize > uint64_t{datasize} * 1040 + 1024 ||
        !inflatesToPngSignature(compressed, datasize))
        return std::nullopt;
    std::vector<uint8_t> payload(srcsize);
    uLongf length = srcsize;
    if (uncompress(payload.data(), &length, compressed, datasize) != Z_OK || length != srcsize)
        return std::nullopt;
    return payload;
}

}  // namespace imagefiles
