// SPDX-License-Identifier: MIT
#include "fish_draw.h"

#include <GL/gl.h>

#include <cmath>

#include "fish_scene.h"
#include "fish_settings.h"
#include "texture_cache.h"

namespace aquarium {

// Paints the live creatures as textured squares with fixed-function OpenGL. Slot indices are
// sorted by z, smallest first, and drawn in that order, so that nearer creatures cover farther
// ones. Free slots take part in the sort and are skipped while drawing; kind, depth and heading
// then shape each square.
int fishDrawOrder(std::array<int, kFishSlots>* order) {
    const int n = activeSlotCount();
    for (int i = 0; i < n; ++i) (*order)[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            int& a = (*order)[static_cast<std::size_t>(i)];
            int& b = (*order)[static_cast<std::size_t>(j)];
            // Slots of equal depth may still change places: with depths 2, 2, 1 the result is
            // slots 2, 1, 0. Another sort could change which of two overlapping creatures is on
            // top.
            if (fishdata[a].z > fishdata[b].z) std::swap(a, b);
        }
    }
    return n;
}

float sharkTilt(float angle) {
    float r = angle < 180.0f ? 90.0f - angle : 270.0f - angle;
    // fmod keeps the sign, so a negative tilt is lifted by 360: heading 135 gives -45, then 315;
    // headings 90 and 270 give 0.
    r = std::fmod(r, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}

float spriteScale(int kind, float z) {
    if (kind == kKindC) return 0.5f;
    if (kind == kKindBubble) return 0.15f;
    return (z + 6.0f) / 10.0f + 0.3f;
}

void FISH_draw() {
    std::array<int, kFishSlots> order;
    const int n = fishDrawOrder(&order);
    for (int k = 0; k < n; ++k) {
        const fishrec& f = fishdata[order[static_cast<std::size_t>(k)]];
        if (f.flgUse == 0) continue;
        if (creaturesFogged()) {
            glEnable(GL_FOG);
        } else {
            glDisable(GL_FOG);
        }
        // A frame whose picture is missing (not shipped, or unreadable) would
        // show as a plain white square: the creature is left out instead.
        if (f.frame < 0 || f.frame >= kFrameIndices || !frameTextureFilled[f.frame]) continue;
        glBindTexture(GL_TEXTURE_2D, fish_texture[f.frame]);
        glPushMatrix();
        // The square is scaled first, then tilted, then moved, the reverse of the order of these
        // calls.
        glTranslatef(f.x, f.y + f.offy, f.z);
        if (f.kind == kKindShark) glRotatef(sharkTilt(f.angle), 0.0f, 0.0f, 1.0f);
        const float s = spriteScale(f.kind, f.z);
        glScalef(s, s, 1.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        const bool mirrored = spriteMirrored(f.angle);
        const float left = mirrored ? 1.0f : 0.0f, right = mirrored ? 0.0f : 1.0f;
        glBegin(GL_POLYGON);
        glTexCoord2f(left, 0.0f);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glTexCoord2f(right, 0.0f);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glTexCoord2f(right, 1.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glTexCoord2f(left, 1.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glEnd();
        glPopMatrix();
    }
}

}  // namespace aquarium
