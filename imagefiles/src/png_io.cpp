// SPDX-License-Identifier: MIT
#include "imagefiles/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "lumora/atomic_file.h"
#include "lumora/regular_file.h"
#include "saverkit/image.h"

namespace imagefiles {

namespace {

// The pixels of a PNG whose reading has begun (from a stream or from memory),
// with the checks readPng promises; frees the image.
bool finishReadingPng(png_image& image, const std::string& name, PngPicture* picture, std::string* error,
                      int maxSide) {
    // A maxSide of zero or less switches the side check off: the cast value is compared only once
    // maxSide > 0 holds.
    const auto limit = static_cast<png_uint_32>(maxSide);
    if (maxSide > 0 && (image.width > limit || image.height > limit)) {
        *error = name + ": larger than " + std::to_string(maxSide) + " pixels on a side";
        png_image_free(&image);
        return false;
    }
    // The decoded pixels, RGBA at most, must stay within what a picture may take.
    const uint64_t decoded = uint64_t{image.width} * image.height * 4;
    // For example, 10000 x 5000 pixels come to 200000000 bytes, which the message shows as 190 MiB
    // because the shift rounds down. The test comes before the buffer is allocated, so an
    // oversized header costs no pixel memory.
    if (decoded > saverkit::kMaxDecodedBytes) {
        *error = name + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                 " pixels would take " + std::to_string(decoded >> 20) + " MiB decoded, more than the " +
                 std::to_string(saverkit::kMaxDecodedBytes >> 20) + " MiB limit";
        png_image_free(&image);
        return false;
    }
    const bool colour = image.format & PNG_FORMAT_FLAG_COLOR;
    const bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    // Keeps only whether the file has colour and alpha. Palette and 16-bit files therefore also
    // come out as plain 8-bit samples, with one to four channels.
    image.format = colour ? (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB) : (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY);
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->channels = static_cast<int>(PNG_IMAGE_PIXEL_CHANNELS(image.format));
    // PNG_IMAGE_SIZE depends on the format chosen above, so that must be set first; 3 x 2 pixels
    // in RGB take 18 bytes.
    picture->samples.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means rows packed without padding, top row first. If decoding fails, the
    // picture already has its new size and buffer, so callers must go by the return value.
    if (!png_image_finish_read(&image, nullptr, picture->samples.data(), 0, nullptr)) {
        *error = name + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace

bool readPng(const std::string& path, PngPicture* picture, std::string* error, int maxSide) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::string reason;
    std::FILE* file = lumora::openRegularFileStream(path, &reason);
    if (!file) {
        *error = path + ": " + reason;
        return false;
    }
    // libpng reads from the stream until png_image_free; it stays open until then.
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{file};
    if (!png_image_begin_read_from_stdio(&image, file)) {
        *error = path + ": " + image.message;
        return false;
    }
    // The call finishes before closer's destructor runs, so the stream outlasts libpng's use of
    // it.
    return finishReadingPng(image, path, picture, error, maxSide);
}

// Here `name` serves only to label errors. Empty input fails in libpng's begin call and returns
// false.
bool readPngBytes(const std::vector<uint8_t>& bytes, const std::string& name, PngPicture* picture,
                  std::string* error, int maxSide) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        *error = name + ": " + image.message;
        return false;
    }
    return finishReadingPng(image, name, picture, error, maxSide);
}

// The caller must supply width x height x 4 bytes, rows packed from the top: 3 x 2 pixels need 24.
bool writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    lumora::AtomicOutput output;
    std::string reason;
    if (!output.open(path, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    if (!png_image_write_to_stdio(&image, output.stream(), 0, rgba.data(), 0, nullptr)) {
        *error = path + ": " + image.message;
        return false;
    }
    // Reached only after libpng has written the whole picture; the earlier failures return without
    // committing.
    if (!output.commit(&reason)) {
        *error = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace imagefiles
