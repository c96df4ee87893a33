// SPDX-License-Identifier: MIT
#include "object_pictures.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lumora/regular_file.h"
#include "picture_header.h"
#include "png_fitted_decoder.h"

namespace aquarium {

// Turns a picture file into the pixels of one square texture. decodeObjectPicture opens the file,
// takes the size from its header, works out the fit and decodes in one of two ways: row by row for
// a PNG that has to shrink, or through a GdkPixbufLoader. On success both end in
// placeFittedPixels. The steps share one stream, so it must be back at the start before each
// decoder reads it. The fit makes the longer side 512: 2000 x 1000 becomes 512 x 256 with
// rowOffset 128.
PictureFit fitPicture(int width, int height) {
    PictureFit fit{};
    if (width > height) {
        fit.width = kObjectTextureSide;
        // Multiplies in 64 bits before dividing, and rounds down. A 3000 x 5 picture gives 5 * 512
        // / 3000 = 0 rows, which decodeObjectPicture refuses as too thin.
        fit.height = static_cast<int>(static_cast<long long>(height) * kObjectTextureSide / width);
        fit.rowOffset = (kObjectTextureSide - fit.height) / 2;
    } else {
        // Square pictures come this way too and fill the texture with both offsets 0. The test on
        // height avoids a division by zero and gives width 0 instead.
        fit.width = height > 0 ? static_cast<int>(static_cast<long long>(width) * kObjectTextureSide / height) : 0;
        fit.height = kObjectTextureSide;
        fit.columnOffset = (kObjectTextureSide - fit.width) / 2;
    }
    return fit;
}

void placeFittedPixels(const uint8_t* pixels, int rowStride, int channels, const PictureFit& fit,
                       std::vector<uint8_t>* texture) {
    // Sets each byte to zero whatever the vector held before, so texels the picture does not cover
    // have alpha 0.
    texture->assign(static_cast<std::size_t>(kObjectTextureSide) * kObjectTextureSide * 4, 0);
    // The vertical offset moves rows, the horizontal one columns: the
    // picture stays centred and every write stays inside the texture.
    const int rows = std::min(fit.height, kObjectTextureSide - fit.rowOffset);
    const int columns = std::min(fit.width, kObjectTextureSide - fit.columnOffset);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* src = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowStride);
        uint8_t* dst = texture->data() +
                       (static_cast<std::size_t>(y + fit.rowOffset) * kObjectTextureSide + fit.columnOffset) * 4;
        for (int x = 0; x < columns; ++x, src += channels, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            // RGB sources carry no alpha, so their pixels become fully opaque; only the border
            // stays transparent.
            dst[3] = channels == 4 ? src[3] : 255;
        }
    }
}

bool openPicture(const std::string& path, OpenPicture* picture, PictureHeader* header, std::string* why) {
    std::string reason;
    uint64_t size = 0;
    picture->file = lumora::openRegularFileStream(path, &reason, &size);
    if (!picture->file) {
        *why = path + ": " + reason;
        return false;
    }
    // A file of exactly the limit is accepted. This is the size at opening; decodeWithLoader
    // counts the bytes again as it reads.
    if (size > kLargestPictureFile) {
        *why = path + " is larger than " + std::to_string(kLargestPictureFile >> 20) + " MiB";
        return false;
    }
    // The size test needs the header filled in, so it runs only when reading it succeeded; either
    // one leaves its reason in `reason`.
    if (!readPictureHeader(picture->file, header, &reason) || !pictureSizeAccepted(*header, &reason)) {
        *why = path + " " + reason;
        return false;
    }
    // Reading the header moved the stream, and the decoders expect the file from its first byte.
    if (std::fseek(picture->file, 0, SEEK_SET) != 0) {
        *why = path + ": cannot be read";
        return false;
    }
    return true;
}

namespace {

// Handed to sizePrepared by address. It lives on decodeWithLoader's stack, which is long enough
// because the loader is closed and released before that function returns.
struct LoaderSize {
    PictureFit fit;
};

void sizePrepared(GdkPixbufLoader* loader, int, int, gpointer data) {
    // The loader is told the fitted size before it decodes, so a large JPEG
    // is decoded at a reduced scale instead of at its full size.
    const PictureFit& fit = static_cast<LoaderSize*>(data)->fit;
    gdk_pixbuf_loader_set_size(loader, fit.width, fit.height);
}

// Feeds the file to the format's own loader (never one guessed from the
// bytes) and returns the decoded picture, a new reference; null with the
// reason.
GdkPixbuf* decodeWithLoader(std::FILE* file, const PictureHeader& header, const PictureFit& fit,
                            const std::string& path, const std::atomic<bool>* cancel, std::string* why) {
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(pictureLoaderName(header.format), &error);
    if (!loader) {
        *why = path + ": " + (error ? error->message : "no decoder for it");
        if (error) g_error_free(error);
        return nullptr;
    }
    LoaderSize size{fit};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(sizePrepared), &size);
    std::vector<guchar> chunk(1 << 16);
    bool fed = true;
    uint64_t total = 0;
    for (;;) {
        // Looked at before each chunk of 65536 bytes, so a cancel waits for one write at most.
        // Relaxed order is enough, since the flag announces no other data.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            *why = path + ": no longer needed";
            fed = false;
            break;
        }
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
        if (n == 0) break;
        total += n;
        // The file may have grown since openPicture checked its size. At 64 MiB, 1024 full chunks
        // pass and one more byte stops the loop.
        if (total > kLargestPictureFile) {
            *why = path + " grew past " + std::to_string(kLargestPictureFile >> 20) + " MiB while read";
            fed = false;
            break;
        }
        if (!gdk_pixbuf_loader_write(loader, chunk.data(), n, &error)) {
            *why = path + ": " + (error ? error->message : "cannot be decoded");
            fed = false;
            break;
        }
    }
    // The message is already copied into `why`. The pointer must be null again, because GLib
    // expects an empty GError to write into.
    if (error) {
        g_error_free(error);
        error = nullptr;
    }
    // A loader has to be closed before it is released, even after a failure. The closing error is
    // asked for only when the whole file was fed; otherwise the earlier reason in `why` stands.
    const bool closed = gdk_pixbuf_loader_close(loader, fed ? &error : nullptr) != FALSE;
    GdkPixbuf* pixbuf = fed && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
        // The loader owns the pixbuf it returns, so without a reference of our own it could go
        // with the loader below.
        g_object_ref(pixbuf);
    } else if (fed) {
        *why = path + ": " + (error ? error->message : "cannot be decoded");
    }
    if (error) g_error_free(error);
    g_object_unref(loader);
    return pixbuf;
}

}  // namespace

bool decodeObjectPicture(const std::string& path, ObjectPicture* out, std::string* why,
                         const std::atomic<bool>* cancel) {
    OpenPicture picture;
    PictureHeader header;
    if (!openPicture(path, &picture, &header, why)) return false;
    const int width = header.width, height = header.height;
    const PictureFit fit = fitPicture(width, height);
    // Stops before a zero size reaches a decoder; this happens when one side is more than 512
    // times the other.
    if (fit.width <= 0 || fit.height <= 0) {
        *why = path + " is too thin to show";
        return false;
    }
    // A PNG larger than its fit is read row by row into the fitted size:
    // its loader would otherwise decode the whole picture before scaling it.
    if ((width > fit.width || height > fit.height) && header.format == PictureFormat::Png) {
        std::vector<uint8_t> pixels;
        switch (decodePngAtSize(picture.file, path, fit.width, fit.height, &pixels, why, cancel)) {
            case FittedPng::Decoded:
                // The size comes from the header, since the decoded pixels only have the fitted
                // size.
                out->naturalWidth = width;
                out->naturalHeight = height;
                placeFittedPixels(pixels.data(), fit.width * 4, 4, fit, &out->rgba);
                return true;
            case FittedPng::Failed:
                return false;
            case FittedPng::NotStreamed:
                // The attempt may have read part of the stream, so the general loader below needs
                // it rewound.
                if (std::fseek(picture.file, 0, SEEK_SET) != 0) {
                    *why = path + ": cannot be read again";
                    return false;
                }
                break;
        }
    }
    GdkPixbuf* decoded = decodeWithLoader(picture.file, header, fit, path, cancel, why);
    if (decoded == nullptr) return false;
    GdkPixbuf* pixbuf = decoded;
    // A loader that decodes at another size is scaled to the fit afterwards.
    if (gdk_pixbuf_get_width(decoded) != fit.width || gdk_pixbuf_get_height(decoded) != fit.height) {
        pixbuf = gdk_pixbuf_scale_simple(decoded, fit.width, fit.height, GDK_INTERP_BILINEAR);
        // From here `pixbuf` is the only reference left to release; when no scaling was needed it
        // is `decoded` itself.
        g_object_unref(decoded);
        if (pixbuf == nullptr) {
            *why = path + ": out of memory";
            return false;
        }
    }
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // placeFittedPixels reads one byte per channel, in RGB or RGBA order, so other layouts must be
    // turned away here.
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        (channels != 3 && channels != 4)) {
        g_object_unref(pixbuf);
        *why = path + ": unusual pixel layout";
        return false;
    }
    out->naturalWidth = width;
    out->naturalHeight = height;
    // The row stride is passed on because pixbuf rows may be padded beyond width * channels bytes.
    placeFittedPixels(gdk_pixbuf_read_pixels(pixbuf), gdk_pixbuf_get_rowstride(pixbuf), channels, fit, &out->rgba);
    g_object_unref(pixbuf);
    return true;
}

}  // namespace aquarium
