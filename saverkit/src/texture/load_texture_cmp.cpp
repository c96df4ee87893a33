// SPDX-License-Identifier: MIT
#include "saverkit/texture.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "lumora/failure.h"
#include "lumora/log.h"
#include "saverkit/image.h"

namespace saverkit {

namespace {

// Returns false whatever the policy, so that a caller can fail and report in one statement.
// Policies other than StopModule leave no message.
bool pictureFailed(const TextureSet& set, const char* fn, int t_num) {
    if (set.onFailure != TextureFailurePolicy::StopModule) return false;
    const std::string message = fn ? "cannot read the picture " + std::string(fn)
                                   : "the picture for texture " + std::to_string(t_num) + " is missing";
    SysLogLine(set.moduleName, message);
    reportModuleFailure(set.moduleName, message);
    return false;
}

}  // namespace

bool LoadTextureCMP(const TextureSet& set, const char* fn, int t_num) {
    if (!fn) return pictureFailed(set, fn, t_num);
    int texwid = 0, texht = 0, texcomps = 0;
    unsigned char* teximage = ftc_read_texture_cmp(fn, &texwid, &texht, &texcomps);
    if (!teximage) return pictureFailed(set, fn, t_num);

    // Always RGBA at the image's own size: the reader has expanded every channel count.
    UploadTextureRGBA(set, t_num, teximage, texwid, texht);
    // The upload has copied the pixels into GL, so the buffer can go now.
    std::free(teximage);
    return true;
}

// Needs a current GL context and a t_num that indexes set.names. The texture stays bound
// afterwards.
void UploadTextureRGBA(const TextureSet& set, int t_num, const unsigned char* rgba, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, set.names[t_num]);
    // Rows follow each other without padding. Under an alignment of 8, a width of 3 would be read
    // as 16 bytes a row instead of 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded and the same filter serves both directions, so it has to be one
    // without mipmaps.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLfloat>(set.filter));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLfloat>(set.filter));
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace saverkit
