// SPDX-License-Identifier: MIT
#include "look_targets.h"

// Makes, binds and deletes one offscreen framebuffer and its attachments in the current GL
// context. ensure keeps a target whose recorded shape matches the request; otherwise it releases
// the old one, records the new shape, builds and clears it. A failed build goes through release,
// which zeroes the fields, so the next ensure tries again. A newly built target is left bound, but
// a kept one is not bound, so callers use bind before drawing.
bool RenderTarget::ensure(int w, int h, GLenum f, int s, int d) {
    if (matches(w, h, f, s, d)) return true;
    release();
    if (w <= 0 || h <= 0) return false;
    // The shape is recorded before anything is created because release reads samples to know what
    // kind of object color is, even after a half-finished build.
    width = w;
    height = h;
    format = f;
    samples = s;
    depthBits = d;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (s > 0) {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, f, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    } else {
        // The caller's texture binding is put back at the end of this branch; the framebuffer and
        // renderbuffer bindings are not.
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    if (d > 0) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        // The depth is rounded up to a format that exists: 16 or less gives 16 bits, 20 gives 24,
        // and 25 or more gives 32.
        const GLenum depthFormat = d <= 16 ? GL_DEPTH_COMPONENT16 : d <= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT32;
        if (s > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, depthFormat, w, h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        return false;
    }
    // A new picture starts black, as the view's own does.
    GLfloat clear[4];
    // The clear colour is context state shared with other drawing, so it is saved here and
    // restored after the clear.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (d > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    return true;
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

void RenderTarget::release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) {
        if (samples > 0)
            glDeleteRenderbuffers(1, &color);
        else
            glDeleteTextures(1, &color);
    }
    if (depth) glDeleteRenderbuffers(1, &depth);
    forget();
}
