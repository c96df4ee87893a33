// SPDX-License-Identifier: MIT
#include "creature_pictures.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include <saverkit/image.h>

namespace aquarium {

namespace {

// The store the engine's loads go to while one is installed (one tank is
// stepped at a time: the engine's state is module-wide).
CreaturePictures* installedStore = nullptr;

void forwardLoad(const char* path, int frame) {
    if (installedStore) installedStore->load(path, frame);
}

void forwardRelease(int frame) {
    if (installedStore) installedStore->engineReleased(frame);
}

}  // namespace

std::vector<PictureBand> pictureBands(const uint8_t* rgba, int width, int height, int rows) {
    std::vector<PictureBand> bands;
    if (width <= 0 || height <= 0 || rows <= 0) return bands;
    // The columns that show anything in each row.
    std::vector<int> first(static_cast<std::size_t>(height), width), last(static_cast<std::size_t>(height), -1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (row[4 * x + 3] == 0) continue;
            first[static_cast<std::size_t>(y)] = std::min(first[static_cast<std::size_t>(y)], x);
            last[static_cast<std::size_t>(y)] = x;
        }
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y0 = 0; y0 < height; y0 += rows) {
        const int y1 = std::min(height, y0 + rows);
        // The band's own rows and one more on each side: a smooth sample on
        // the band's edge reaches into the neighbouring row.
        // So a band whose own rows are empty but that borders a row with
        // something in it still carries that row's fading edge.
        int left = width, right = -1;
        for (int y = std::max(0, y0 - 1); y < std::min(height, y1 + 1); ++y) {
            const auto at = static_cast<std::size_t>(y);
            if (last[at] < 0) continue;
            left = std::min(left, first[at]);
            right = std::max(right, last[at]);
        }
        if (right < 0) continue;
        left = std::max(0, left - 1);
        right = std::min(width, right + 2);
        bands.push_back({left / w, right / w, y0 / h, y1 / h});
    }
    return bands;
}

CreaturePictures::~CreaturePictures() {
    // Without a context the textures go with it; only the engine's loads
    // must not be left pointing here.
    if (installedStore == this) {
        frameTextureOps = engineOps_;
        installedStore = nullptr;
    }
}

void CreaturePictures::install() {
    if (installed_) return;
    engineOps_ = frameTextureOps;
    frameTextureOps = {forwardLoad, forwardRelease};
    installedStore = this;
    installed_ = true;
}

void CreaturePictures::release() {
    for (int f = 0; f < kFrameIndices; ++f) forget(f);
    held_.fill(false);
    clock_ = 0;
    if (installed_) {
        frameTextureOps = engineOps_;
        if (installedStore == this) installedStore = nullptr;
        installed_ = false;
    }
}

const CreaturePicture* CreaturePictures::find(int frame) {
    if (!has(frame)) return nullptr;
    used_[static_cast<std::size_t>(frame)] = ++clock_;
    return &pictures_[static_cast<std::size_t>(frame)];
}

void CreaturePictures::engineReleased(int frame) {
    if (frame >= 0 && frame < kFrameIndices) held_[static_cast<std::size_t>(frame)] = false;
}

void CreaturePictures::load(const char* path, int frame) {
    if (frame < 0 || frame >= kFrameIndices) return;
    const auto at = static_cast<std::size_t>(frame);
    held_[at] = true;
    used_[at] = ++clock_;
    if (pictures_[at].loaded) return;  // kept from an earlier load

    int width = 0, height = 0, components = 0;
    // Into the pixels every decode shares, whose storage is kept from one
    // picture to the next rather than allocated afresh for each.
    if (!saverkit::ftc_read_texture_cmp_into(path, decoded_, &width, &height, &components))
        return;  // unreadable: the creature is not shown, as in the engine's drawing
    const unsigned char* rgba = decoded_.data();
    ++decodes_;
    CreaturePicture picture;
    picture.loaded = true;
    picture.bands = pictureBands(rgba, width, height, kBandRows);
    if (!picture.bands.empty()) {
        PictureBand crop = picture.bands.front();
        for (const PictureBand& b : picture.bands) {
            crop.u0 = std::min(crop.u0, b.u0);
            crop.u1 = std::max(crop.u1, b.u1);
            crop.v0 = std::min(crop.v0, b.v0);
            crop.v1 = std::max(crop.v1, b.v1);
        }
        picture.crop = crop;
        const int x0 = static_cast<int>(crop.u0 * width + 0.5f), x1 = static_cast<int>(crop.u1 * width + 0.5f);
        const int y0 = static_cast<int>(crop.v0 * height + 0.5f), y1 = static_cast<int>(crop.v1 * height + 0.5f);
        glGenTextures(1, &picture.texture);
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, x1 - x0, y1 - y0, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        picture.bytes = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0) * 4;
    }
    saverkit::releaseLargePixels(decoded_);
    bytes_ += picture.bytes;
    pictures_[at] = std::move(picture);
    makeRoom();
}

void CreaturePictures::makeRoom() {
    // Oldest first, never one the engine holds now: it may be shown any tick.
    while (bytes_ > kBudgetBytes) {
        int oldest = -1;
        for (int f = 0; f < kFrameIndices; ++f) {
            const auto at = static_cast<std::size_t>(f);
            if (!pictures_[at].loaded || held_[at]) continue;
            if (oldest < 0 || used_[at] < used_[static_cast<std::size_t>(oldest)]) oldest = f;
        }
        if (oldest < 0) return;
        forget(oldest);
    }
}

void CreaturePictures::forget(int frame) {
    CreaturePicture& picture = pictures_[static_cast<std::size_t>(frame)];
    if (picture.texture != 0) glDeleteTextures(1, &picture.texture);
    bytes_ -= picture.bytes;
    picture = CreaturePicture{};
}

}  // namespace aquarium
