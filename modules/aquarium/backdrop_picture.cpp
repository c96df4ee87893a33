// SPDX-License-Identifier: MIT
#include "backdrop_picture.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "fish_scene.h"
#include "lumora/clock.h"
#include "lumora/module_support.h"
#include "object_pictures.h"
#include "picture_header.h"
#include "png_fitted_decoder.h"

namespace aquarium {

namespace {

// Turns the backdrop's picture file into packed RGBA pixels, then into a mipmapped GL texture, and
// works out which part of it fills an area. load() finds the path and starts decodeBackdrop(), on
// a thread or deferred; takeDecoded() collects the result and makes the GL calls, so they stay on
// the caller's thread. Decoding settles the output size from the header, then either streams a PNG
// that needs shrinking or feeds a gdk-pixbuf loader. With a thread, takeDecoded() has to be called
// again until the picture arrives.
struct LoaderSize {
    int width, height;
};

void sizePrepared(GdkPixbufLoader* loader, int, int, gpointer data) {
    // Told before it decodes, so a large JPEG is decoded at a reduced scale.
    const LoaderSize& size = *static_cast<LoaderSize*>(data);
    gdk_pixbuf_loader_set_size(loader, size.width, size.height);
}

// Feeds the file to its format's own loader (never one guessed from the
// bytes); the decoded picture as a new reference, or null with the reason.
GdkPixbuf* decodeWithLoader(std::FILE* file, const PictureHeader& header, LoaderSize size, const std::string& path,
                            std::string* why) {
    GError* error = nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(pictureLoaderName(header.format), &error);
    if (!loader) {
        *why = path + ": " + (error ? error->message : "no decoder for it");
        if (error) g_error_free(error);
        return nullptr;
    }
    // The callback gets a pointer to this function's own copy of the size, which outlives the
    // loader because the loader is released before returning. It must be connected before the
    // first write, which may already announce the size.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(sizePrepared), &size);
    std::vector<guchar> chunk(1 << 16);
    // False once a reason has been written to `why`, so that the steps after the loop do not
    // overwrite it.
    bool fed = true;
    uint64_t total = 0;
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
        total += n;
        if (total > kLargestPictureFile || !gdk_pixbuf_loader_write(loader, chunk.data(), n, &error)) {
            *why = path + ": " + (error ? error->message : "grew while read");
            fed = false;
            break;
        }
    }
    // GLib wants an error pointer to be null when it is passed to another call, and the message
    // has been copied already.
    if (error) {
        g_error_free(error);
        error = nullptr;
    }
    // A loader has to be closed before its last reference goes, even after a failed write. The
    // close error is asked for only when feeding succeeded, since otherwise the first reason
    // stands.
    const bool closed = gdk_pixbuf_loader_close(loader, fed ? &error : nullptr) != FALSE;
    GdkPixbuf* pixbuf = fed && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) {
        // The loader owns the pixbuf; this extra reference keeps it alive past the unref below and
        // passes to the caller.
        g_object_ref(pixbuf);
    } else if (fed) {
        *why = path + ": " + (error ? error->message : "cannot be decoded");
    }
    if (error) g_error_free(error);
    g_object_unref(loader);
    return pixbuf;
}

}  // namespace

bool decodeBackdrop(const std::string& path, BackdropPixels* out, std::string* why) {
    // The checks every object picture passes: a regular file of a format the
    // tank shows, with a size it accepts, read from its header first.
    OpenPicture stream;
    PictureHeader header;
    if (!openPicture(path, &stream, &header, why)) return false;
    const int width = header.width, height = header.height;
    const double shrink = std::min(1.0, static_cast<double>(kBackdropLargestSide) / std::max(width, height));
    // Rounds to the nearest pixel but keeps at least one: 6000 x 3000 becomes 2048 x 1024, while
    // 10000 x 1 would round to a height of 0 and stays at 1.
    out->width = std::max(1, static_cast<int>(width * shrink + 0.5));
    out->height = std::max(1, static_cast<int>(height * shrink + 0.5));
    // A large PNG is read row by row straight into the smaller size.
    if (shrink < 1.0 && header.format == PictureFormat::Png) {
        switch (decodePngAtSize(stream.file, path, out->width, out->height, &out->rgba, why)) {
            case FittedPng::Decoded: return true;
            case FittedPng::Failed: return false;
            case FittedPng::NotStreamed:
                // The attempt may have consumed part of the file, and the loader below needs it
                // from the first byte.
                if (std::fseek(stream.file, 0, SEEK_SET) != 0) {
                    *why = path + ": cannot be read again";
                    return false;
                }
                break;
        }
    }
    GdkPixbuf* decoded = decodeWithLoader(stream.file, header, {out->width, out->height}, path, why);
    if (decoded == nullptr) return false;
    GdkPixbuf* pixbuf = decoded;
    // A loader may not deliver exactly the size asked for, so the result is scaled to match the
    // size already stored in `out`. Either way `pixbuf` ends up as the one reference left to
    // release.
    if (gdk_pixbuf_get_width(decoded) != out->width || gdk_pixbuf_get_height(decoded) != out->height) {
        pixbuf = gdk_pixbuf_scale_simple(decoded, out->width, out->height, GDK_INTERP_BILINEAR);
        g_object_unref(decoded);
        if (pixbuf == nullptr) {
            *why = path + ": out of memory";
            return false;
        }
    }
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        (channels != 3 && channels != 4)) {
        g_object_unref(pixbuf);
        *why = path + ": unusual pixel layout";
        return false;
    }
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const uint8_t* pixels = gdk_pixbuf_read_pixels(pixbuf);
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    for (int y = 0; y < out->height; ++y) {
        // Rows are found through the stride because gdk-pixbuf may pad them, while `rgba` has no
        // gaps.
        const uint8_t* src = pixels + static_cast<std::size_t>(y) * stride;
        uint8_t* dst = out->rgba.data() + static_cast<std::size_t>(y) * out->width * 4;
        for (int x = 0; x < out->width; ++x, src += channels, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = channels == 4 ? src[3] : 255;
        }
    }
    g_object_unref(pixbuf);
    return true;
}

CoverCrop coverCrop(double pictureAspect, double areaAspect) {
    CoverCrop crop{0.0f, 1.0f, 0.0f, 1.0f};
    // Written as negated comparisons so that NaN, like zero or a negative aspect, gives the whole
    // picture.
    if (!(pictureAspect > 0.0) || !(areaAspect > 0.0)) return crop;
    if (pictureAspect > areaAspect) {
        // A picture of aspect 2.0 on an area of 1.5 keeps 0.75 of its width: u runs from 0.125 to
        // 0.875 and v stays whole.
        const float keep = static_cast<float>(areaAspect / pictureAspect);  // of the width
        crop.u0 = 0.5f - keep / 2;
        crop.u1 = 0.5f + keep / 2;
    } else {
        const float keep = static_cast<float>(pictureAspect / areaAspect);  // of the height
        crop.v0 = 0.5f - keep / 2;
        crop.v1 = 0.5f + keep / 2;
    }
    return crop;
}

BackdropTexture::~BackdropTexture() {
    // The texture went with its context; only a decoding may be left to wait for.
    if (decoding_.valid()) decoding_.wait();
}

void BackdropTexture::release() {
    // Waiting on a deferred decoding runs it here. The result is then dropped along with the
    // future.
    if (decoding_.valid()) decoding_.wait();
    decoding_ = {};
    if (name_ != 0) glDeleteTextures(1, &name_);
    name_ = 0;
}

void BackdropTexture::load() {
    release();
    if (savedata.record(kBackdropRecord).inUse == 0) return;
    std::string why;
    const std::optional<std::string> path = objectFilePath(savedata, kBackdropRecord, &why);
    if (!path) return;  // the classic drawing reports a record it cannot use
    // Captures its own copy of the path and nothing of this object, so the thread shares no state
    // with it.
    auto decode = [file = *path] {
        Decoded d;
        d.ok = decodeBackdrop(file, &d.pixels, &d.why);
        return d;
    };
    decoding_ = std::async(clockIsSimulated() ? std::launch::deferred : std::launch::async, decode);
    // Runs a deferred decoding to its end at once; a threaded one is normally still busy, and this
    // returns without waiting.
    takeDecoded();
}

bool BackdropTexture::takeDecoded() {
    if (!decoding_.valid()) return false;
    // A deferred decoding (the simulated clock) runs here, on the first look.
    if (decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
    // get() leaves the future invalid, so later calls return false at the top and a picture is
    // uploaded, or its failure logged, once.
    const Decoded d = decoding_.get();
    if (!d.ok) {
        MODULE_LOG("backdrop not shown smoothly: %s", d.why.c_str());
        return false;
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d.pixels.width, d.pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 d.pixels.rgba.data());
    // Has to follow the upload of level 0, from which it builds the smaller levels that the
    // minifying filter reads.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The height is at least 1 after a successful decoding, so this cannot divide by zero.
    aspect_ = static_cast<double>(d.pixels.width) / d.pixels.height;
    return true;
}

}  // namespace aquarium
