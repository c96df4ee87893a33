#include "backdrop_picture.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>

#include "fish_scene.h"
#include "lumora/module_support.h"
#include "object_pictures.h"
#include "png_fitted_decoder.h"

namespace aquarium {

namespace {

bool isPng(const std::string& path) {
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(path.c_str(), nullptr, nullptr);
    if (format == nullptr) return false;
    gchar* name = gdk_pixbuf_format_get_name(format);
    const bool png = name != nullptr && std::strcmp(name, "png") == 0;
    g_free(name);
    return png;
}

}  // namespace

bool decodeBackdrop(const std::string& path, BackdropPixels* out, std::string* why) {
    int width = 0, height = 0;
    if (!pictureFileSize(path, &width, &height, why)) return false;
    if (width <= 0 || height <= 0 || width > kLargestPictureSide || height > kLargestPictureSide) {
        *why = path + " is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, not a size this program shows";
        return false;
    }
    const double shrink = std::min(1.0, static_cast<double>(kBackdropLargestSide) / std::max(width, height));
    out->width = std::max(1, static_cast<int>(width * shrink + 0.5));
    out->height = std::max(1, static_cast<int>(height * shrink + 0.5));
    // A large PNG is read row by row straight into the smaller size.
    if (shrink < 1.0 && isPng(path)) {
        switch (decodePngAtSize(path, out->width, out->height, &out->rgba, why)) {
            case FittedPng::Decoded: return true;
            case FittedPng::Failed: return false;
            case FittedPng::NotStreamed: break;
        }
    }
    GError* error = nullptr;
    GdkPixbuf* decoded = gdk_pixbuf_new_from_file_at_scale(path.c_str(), out->width, out->height, FALSE, &error);
    if (decoded == nullptr) {
        *why = path + ": " + (error != nullptr ? error->message : "cannot be decoded");
        if (error != nullptr) g_error_free(error);
        return false;
    }
    GdkPixbuf* pixbuf = decoded;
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
    if (!(pictureAspect > 0.0) || !(areaAspect > 0.0)) return crop;
    if (pictureAspect > areaAspect) {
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

void BackdropTexture::release() {
    if (name_ != 0) glDeleteTextures(1, &name_);
    name_ = 0;
}

void BackdropTexture::load() {
    release();
    if (savedata.record(kBackdropRecord).inUse == 0) return;
    std::string why;
    const std::optional<std::string> path = objectFilePath(savedata, kBackdropRecord, &why);
    BackdropPixels pixels;
    if (!path || !decodeBackdrop(*path, &pixels, &why)) {
        MODULE_LOG("backdrop not shown smoothly: %s", why.c_str());
        return;
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    aspect_ = static_cast<double>(pixels.width) / pixels.height;
}

}  // namespace aquarium
