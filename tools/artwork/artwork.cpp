// SPDX-License-Identifier: MIT
#include "artwork.h"

#include <algorithm>
#include <memory>

namespace lumora_art {

// Collects the pictures of the separate art parts into one table and rasterises a table entry into
// a bottom-up RGBA picture. renderArtwork hands a fresh cairo surface to the entry's draw
// function, then converts the finished pixels. ArtRandom serves drawing code: its values depend
// only on the seed string and the order of calls, so an added or removed call shifts the later
// ones.
std::vector<ArtworkPicture> artworkTable() {
    std::vector<ArtworkPicture> table;
    for (auto* part : {fireworksArtwork, harbourPanoramaArtwork, warpArtwork, aquariumBackdropArtwork}) {
        std::vector<ArtworkPicture> pictures = part();
        table.insert(table.end(), pictures.begin(), pictures.end());
    }
    return table;
}

std::string artworkId(const ArtworkPicture& picture) { return std::string(picture.module) + "/" + picture.name; }

saverkit::SgiPicture renderArtwork(const ArtworkPicture& picture) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height), cairo_surface_destroy);
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
        picture.draw(cr.get(), picture.width, picture.height, picture.frame);
    }
    // Pending drawing must reach the pixel memory before it is read directly below.
    cairo_surface_flush(surface.get());

    saverkit::SgiPicture out;
    out.width = picture.width;
    out.height = picture.height;
    out.channels = 4;
    out.samples.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < picture.height; ++y) {
        // Cairo's top row is the picture's top; SGI row 0 is its bottom.
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * (picture.height - 1 - y));
        uint8_t* dst = out.samples.data() + static_cast<size_t>(y) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x, dst += 4) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            uint32_t c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
            // Cairo stores colour multiplied by alpha, so Straight divides it back out, rounding
            // to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is skipped to
            // avoid dividing by zero, and 255 needs no change.
            if (picture.alpha == AlphaStorage::Straight && a != 0 && a != 255)
                for (uint32_t& v : c) v = std::min<uint32_t>(255, (v * 255 + a / 2) / a);
            dst[0] = static_cast<uint8_t>(c[0]);
            dst[1] = static_cast<uint8_t>(c[1]);
            dst[2] = static_cast<uint8_t>(c[2]);
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

ArtRandom::ArtRandom(const std::string& seed) : state_(0x9E3779B97F4A7C15ull) {
    for (unsigned char c : seed) state_ = (state_ ^ c) * 0x100000001B3ull;
}

uint64_t ArtRandom::next() {  // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ArtRandom::uniform(double lo, double hi) {
    // The top 53 bits fill a double's precision exactly; dividing by 2^53 gives a fraction below
    // 1.
    return lo + (hi - lo) * static_cast<double>(next() >> 11) / 9007199254740992.0;
}

// Since the draw stays below 1, p = 0 never succeeds and p = 1 always does.
bool ArtRandom::chance(double p) { return uniform(0, 1) < p; }

}  // namespace lumora_art
