// SPDX-License-Identifier: MIT
#include <GL/gl.h>

#include <cstdint>

#include <saverkit/texture.h>

#include "texture_cache.h"

namespace aquarium {

bool frameTextureFilled[kFrameIndices];

void loadFrameTexture(const char* path, int frame) {
    // A picture that cannot be read leaves its texture as it was.
    static const saverkit::TextureSet frames{fish_texture, GL_NEAREST,
                                             saverkit::TextureFailurePolicy::LeaveEntry, "aquarium"};
    if (saverkit::LoadTextureCMP(frames, path, frame)) frameTextureFilled[frame] = true;
}

void releaseFrameTexture(int frame) {
    // One transparent texel replaces the picture. An image of no pixels
    // would be the natural "empty", but Mesa keeps the old picture's storage
    // behind a 0 x 0 image, so every frame ever shown would stay in memory.
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    frameTextureFilled[frame] = false;
    glBindTexture(GL_TEXTURE_2D, fish_texture[frame]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kClear);
}

}  // namespace aquarium
