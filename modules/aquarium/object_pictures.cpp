/*
 * Turns a picture file into the pixels of a square texture. decodeObjectPicture reads the size
 * from the header, has fitPicture work out the drawn size and offsets, decodes at that size and
 * lets placeFittedPixels copy the result into a transparent square. No GL call is made here, so no
 * context is needed.
 */
#include "object_pictures.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>

namespace aquarium {

// The longer side becomes 512 and the other follows in proportion, rounded down; small pictures
// are enlarged. 1000 x 500 gives 512 x 256 with 128 rows above, and 300 x 600 gives 256 x 512 with
// 128 columns to the left. A very thin picture can round to 0: 2000 x 1 gives a height of 0, which
// decodeObjectPicture refuses.
PictureFit fitPicture(int width, int height) {
    PictureFit fit{};
    if (width > height) {
        fit.width = kObjectTextureSide;
        fit.height = static_cast<int>(static_cast<long long>(height) * kObjectTextureSide / width);
        fit.rowOffset = (kObjectTextureSide - fit.height) / 2;
    } else {
        // The test for 0 prevents a division by zero when both sides are 0.
        fit.width = height > 0 ? static_cast<int>(static_cast<long long>(width) * kObjectTextureSide / height) : 0;
        fit.height = kObjectTextureSide;
        fit.columnOffset = (kObjectTextureSide - fit.width) / 2;
    }
    return fit;
}

void placeFittedPixels(const uint8_t* pixels, int rowStride, int channels, const PictureFit& fit,
                       std::vector<uint8_t>* texture) {
    // Clears the whole texture, even a reused one, so the border is transparent black.
    texture->assign(static_cast<std::size_t>(kObjectTextureSide) * kObjectTextureSide * 4, 0);
    // The vertical offset moves rows, the horizontal one columns: the
    // picture stays centred and every write stays inside the texture.
    const int rows = std::min(fit.height, kObjectTextureSide - fit.rowOffset);
    const int columns = std::min(fit.width, kObjectTextureSide - fit.columnOffset);
    for (int y = 0; y < rows; ++y) {
        // Rows are found by their stride, because a row may end in padding bytes.
        const uint8_t* src = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowStride);
        uint8_t* dst = texture->data() +
                       (static_cast<std::size_t>(y + fit.rowOffset) * kObjectTextureSide + fit.columnOffset) * 4;
        for (int x = 0; x < columns; ++x, src += channels, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            // A picture without alpha becomes fully opaque, which sets it off from the border.
            dst[3] = channels == 4 ? src[3] : 255;
        }
    }
}

bool pictureFileSize(const std::string& path, int* width, int* height, std::string* why) {
    *width = *height = 0;
    // The returned format description belongs to GdkPixbuf and is not freed.
    if (!gdk_pixbuf_get_file_info(path.c_str(), width, height)) {
        *why = path + " is not a picture this program can read";
        return false;
    }
    return true;
}

// *out is filled only once every check has passed, so a failure leaves it unchanged.
bool decodeObjectPicture(const std::string& path, ObjectPicture* out, std::string* why) {
    int width = 0, height = 0;
    if (!pictureFileSize(path, &width, &height, why)) return false;
    if (width <= 0 || height <= 0) {
        *why = path + " has no pixels";
        return false;
    }
    if (width > kLargestPictureSide || height > kLargestPictureSide) {
        *why = path + " is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than 16384 on a side";
        return false;
    }
    const PictureFit fit = fitPicture(width, height);
    if (fit.width <= 0 || fit.height <= 0) {
        *why = path + " is too thin to show";
        return false;
    }
    // Must start as null for GdkPixbuf to set it. The load passes FALSE for keeping the aspect
    // because fitPicture has already done so, and the result has to match the fit exactly.
    GError* error = nullptr;
    // The loader is told the fitted size before it decodes, so a large
    // picture is decoded small instead of at its full size.
    GdkPixbuf* decoded = gdk_pixbuf_new_from_file_at_scale(path.c_str(), fit.width, fit.height, FALSE, &error);
    if (decoded == nullptr) {
        *why = path + ": " + (error != nullptr ? error->message : "cannot be decoded");
        if (error != nullptr) g_error_free(error);
        return false;
    }
    GdkPixbuf* pixbuf = decoded;
    // A loader that decodes at another size is scaled to the fit afterwards.
    if (gdk_pixbuf_get_width(decoded) != fit.width || gdk_pixbuf_get_height(decoded) != fit.height) {
        // Scaling makes a new pixbuf, so the decoded one is released at once, even if scaling
        // fails.
        pixbuf = gdk_pixbuf_scale_simple(decoded, fit.width, fit.height, GDK_INTERP_BILINEAR);
        g_object_unref(decoded);
        if (pixbuf == nullptr) {
            *why = path + ": out of memory";
            return false;
        }
    }
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // placeFittedPixels reads one byte per channel, so other layouts must stop here.
    if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        (channels != 3 && channels != 4)) {
        g_object_unref(pixbuf);
        *why = path + ": unusual pixel layout";
        return false;
    }
    out->naturalWidth = width;
    out->naturalHeight = height;
    placeFittedPixels(gdk_pixbuf_read_pixels(pixbuf), gdk_pixbuf_get_rowstride(pixbuf), channels, fit, &out->rgba);
    g_object_unref(pixbuf);
    return true;
}

}  // namespace aquarium
