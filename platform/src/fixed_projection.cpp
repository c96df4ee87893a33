// SPDX-License-Identifier: MIT
#include "lumora/fixed_projection.h"

#include <GL/gl.h>

namespace {
// Replaces the fixed-function projection matrix and ends with the modelview matrix selected and
// reset to identity. glFrustum and glOrtho multiply the current matrix, so the identity has to be
// loaded before them.
void selectModelView() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
}  // namespace

void loadFrustumProjection(double left, double right, double bottom, double top, double nearZ, double farZ) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(left, right, bottom, top, nearZ, farZ);
    selectModelView();
}

void loadOrthoProjection(double left, double right, double bottom, double top, double nearZ, double farZ) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, nearZ, farZ);
    selectModelView();
}

void loadIdentityProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    selectModelView();
}
