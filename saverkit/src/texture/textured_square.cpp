// SPDX-License-Identifier: MIT
#include "saverkit/textured_square.h"

#include <GL/gl.h>

namespace saverkit {

// The vertices stay put and only the t coordinates swap: AtBottom puts t = 0 on the lower edge,
// the other choice puts it on the upper. White leaves modulated textures unchanged.
void drawTexturedSquare(FirstRow firstRow) {
    const float bottom = firstRow == FirstRow::AtBottom ? 0.0f : 1.0f;
    const float top = 1.0f - bottom;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_POLYGON);
    glTexCoord2f(0.0f, bottom);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, bottom);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, top);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, top);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
}

}  // namespace saverkit
