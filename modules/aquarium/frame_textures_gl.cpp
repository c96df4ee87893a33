#include <GL/gl.h>

#include "texture_cache.h"

#if __has_include(<saverkit/texture.h>)
#include <saverkit/texture.h>
#define AQUARIUM_HAVE_TEXTURE_LOADER 1
#endif

namespace aquarium {

void loadFrameTexture(const char* path, int frame) {
#ifdef AQUARIUM_HAVE_TEXTURE_LOADER
    // A picture that cannot be read leaves its texture as it was.
    static const saverkit::TextureSet frames{fish_texture, GL_NEAREST,
                                             saverkit::TextureFailurePolicy::LeaveEntry, "aquarium"};
    saverkit::LoadTextureCMP(frames, path, frame);
#else
    (void)path;
    (void)frame;
#endif
}

void releaseFrameTexture(int frame) {
    glBindTexture(GL_TEXTURE_2D, fish_texture[frame]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

}  // namespace aquarium
