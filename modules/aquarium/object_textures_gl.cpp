// SPDX-License-Identifier: MIT
#include <GL/gl.h>

#include "object_pictures.h"

namespace aquarium {

// Fills one texture object with a finished picture; `rgba` must hold 512 * 512 * 4 = 1048576
// bytes, because GL reads that many without checking.
void uploadObjectTexture(unsigned name, const std::vector<uint8_t>& rgba) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kObjectTextureSide, kObjectTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // count as incomplete.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace aquarium
