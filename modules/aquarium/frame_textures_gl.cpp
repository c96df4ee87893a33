#include <GL/gl.h>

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
    frameTextureFilled[frame] = false;
    glBindTexture(GL_TEXTURE_2D, fish_texture[frame]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

}  // namespace aquarium
