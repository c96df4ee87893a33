// SPDX-License-Identifier: MIT
#include "picture_target.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace aquarium {

// Keeps one off-screen colour buffer at the size last asked for. ready() gives the remembered
// answer, good or bad, for the same size; a new size goes through release() and builds the
// framebuffer and texture again. It puts back the draw framebuffer and 2D texture bindings it
// found, so the caller's drawing state holds. There is no destructor, so the owner has to call
// release().
bool PictureTarget::ready(int width, int height) {
    if (width == width_ && height == height_) return framebuffer_ != 0 && !failed_;
    release();
    width_ = width;
    height_ = height;
    if (width <= 0 || height <= 0) {
        failed_ = true;
        return false;
    }
    GLint drawn = 0, texture = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Only storage is reserved; the pixels are undefined until something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    failed_ = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
    if (failed_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
        // width_ and height_ keep the failed size, which is how the next call at it returns false
        // at once.
        framebuffer_ = colour_ = 0;
    }
    return !failed_;
}

void PictureTarget::release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    framebuffer_ = colour_ = 0;
    width_ = height_ = 0;
    failed_ = false;
}

}  // namespace aquarium
