// SPDX-License-Identifier: MIT
#pragma once
#include <GL/gl.h>

// Saves the GL state an engine keeps from frame to frame (every attribute
// group, the client arrays, the three matrices and the matrix mode) and puts
// it back when it goes out of scope, so that drawing in between leaves the
// engine's next frame exactly as it would have been. The matrices are copied
// rather than pushed: the projection stack may be only two deep.
class GLStateGuard {
public:
    GLStateGuard() {
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode_);
        glGetFloatv(GL_PROJECTION_MATRIX, projection_);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview_);
        glGetFloatv(GL_TEXTURE_MATRIX, texture_);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    }
    ~GLStateGuard() {
        glPopClientAttrib();
        glPopAttrib();
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(texture_);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection_);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelview_);
        glMatrixMode(static_cast<GLenum>(matrixMode_));
    }
    GLStateGuard(const GLStateGuard&) = delete;
    GLStateGuard& operator=(const GLStateGuard&) = delete;

private:
    GLint matrixMode_ = GL_MODELVIEW;
    GLfloat projection_[16], modelview_[16], texture_[16];
};
