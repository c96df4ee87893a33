// SPDX-License-Identifier: MIT
#pragma once
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

// One offscreen framebuffer of the look pipeline: a colour texture (or a
// multisampled colour renderbuffer) and an optional depth renderbuffer.
struct RenderTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    GLenum format = 0;
    int samples = 0;
    int depthBits = 0;

    bool matches(int w, int h, GLenum f, int s, int d) const {
        return framebuffer && width == w && height == h && format == f && samples == s && depthBits == d;
    }
    // (Re)makes the target unless it already has this shape; true when it
    // is complete. samples > 0 makes a renderbuffer, otherwise a texture
    // sampled with linear filtering and clamped edges. A new target is cleared.
    bool ensure(int w, int h, GLenum f, int s, int d);
    void bind() const;
    void release();
    // Drops the names without deleting them (their context is gone).
    void forget() { *this = RenderTarget{}; }
};
