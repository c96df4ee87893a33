// SPDX-License-Identifier: MIT
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <saverkit/image.h>
#include <saverkit/texture.h>

#include "texture_cache.h"

namespace aquarium {

bool frameTextureFilled[kFrameIndices];

namespace {

// A released picture's texture, its storage still allocated, waiting for the
// next picture of its size.
struct KeptTexture {
    unsigned name;
    int width, height;
};
std::vector<KeptTexture> kept;  // oldest first

// The size of the picture in each frame's texture, while it is filled.
int filledWidth[kFrameIndices], filledHeight[kFrameIndices];

// A kept texture of this size, taken out of the kept ones; 0 if none.
unsigned takeKept(int width, int height) {
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->width != width || it->height != height) continue;
        const unsigned name = it->name;
        kept.erase(it);
        return name;
    }
    return 0;
}

void keep(unsigned name, int width, int height) {
    if (static_cast<int>(kept.size()) >= kKeptFrameTextures) {
        glDeleteTextures(1, &kept.front().name);
        kept.erase(kept.begin());
    }
    kept.push_back({name, width, height});
}

}  // namespace

void loadFrameTexture(const char* path, int frame) {
    static const saverkit::TextureSet frames{fish_texture, GL_NEAREST, saverkit::TextureFailurePolicy::LeaveEntry,
                                             "aquarium"};
    // A picture that cannot be read leaves its texture as it was.
    if (path == nullptr) return;
    // Every picture is decoded into the same pixels, which keep their storage
    // from one to the next: a megabyte allocated and freed for each of the
    // several pictures a tick loads would scatter the heap over a long run.
    static std::vector<unsigned char> pixels;
    int width = 0, height = 0, components = 0;
    if (!saverkit::ftc_read_texture_cmp_into(path, pixels, &width, &height, &components)) return;
    // Into the storage of a released picture of the same size, when one is
    // kept: the driver then neither allocates nor frees, where a fresh block
    // for every picture loaded leaves the heap more scattered with every hour.
    if (const unsigned name = takeKept(width, height)) {
        glDeleteTextures(1, &fish_texture[frame]);
        fish_texture[frame] = name;
    }
    saverkit::UploadTextureRGBA(frames, frame, pixels.data(), width, height);
    saverkit::releaseLargePixels(pixels);
    frameTextureFilled[frame] = true;
    filledWidth[frame] = width;
    filledHeight[frame] = height;
}

void releaseFrameTexture(int frame) {
    const bool filled = frameTextureFilled[frame];
    frameTextureFilled[frame] = false;
    if (filled) {
        // The picture's texture goes to the kept ones (the oldest kept one is
        // deleted when there are too many); the frame gets a fresh, empty name.
        keep(fish_texture[frame], filledWidth[frame], filledHeight[frame]);
        glGenTextures(1, &fish_texture[frame]);
        return;
    }
    // Nothing of ours in it: one transparent texel replaces whatever it holds.
    // An image of no pixels would be the natural "empty", but Mesa keeps the
    // old picture's storage behind a 0 x 0 image.
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    glBindTexture(GL_TEXTURE_2D, fish_texture[frame]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kClear);
}

int keptFrameTextureCount() { return static_cast<int>(kept.size()); }

void deleteKeptFrameTextures() {
    for (const KeptTexture& k : kept) glDeleteTextures(1, &k.name);
    kept.clear();
}

void forgetKeptFrameTextures() { kept.clear(); }

}  // namespace aquarium
