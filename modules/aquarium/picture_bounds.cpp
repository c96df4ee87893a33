// SPDX-License-Identifier: MIT
#include "picture_bounds.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace aquarium {

// Finds the part of a frame picture worth drawing and remembers it by frame number. boundTexture()
// reads the alpha of the texture bound to GL_TEXTURE_2D back once, and opaqueBox() scans it for
// the smallest rectangle round the non-zero texels. Later calls return the stored box, so a frame
// whose texture changes needs clear() before it is asked for again.
TexelBox opaqueBox(const uint8_t* alpha, int width, int height) {
    int left = width, right = -1, bottom = height, top = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = alpha + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (right < 0) return {0, 0, 0, 0};
    left = std::max(0, left - 1);
    bottom = std::max(0, bottom - 1);
    // The scan's right is inclusive: one step makes it exclusive, one adds the margin. Texels 2 to
    // 4 of 8 give 6, so u1 = 0.75.
    right = std::min(width, right + 2);
    top = std::min(height, top + 2);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {left / w, right / w, bottom / h, top / h};
}

void PictureBounds::clear() { known_.fill(false); }

const TexelBox& PictureBounds::boundTexture(int frame) {
    const auto at = static_cast<std::size_t>(frame);
    if (!known_[at]) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        if (width > 0 && height > 0) {
            std::vector<uint8_t> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            // The buffer has no row padding; the default alignment of 4 would write a 5-byte row
            // as 8 and overrun it.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
            boxes_[at] = opaqueBox(alpha.data(), width, height);
        } else {
            boxes_[at] = {0, 0, 0, 0};
        }
        // Set for a texture without a size too, so its empty box stays until clear().
        known_[at] = true;
    }
    return boxes_[at];
}

}  // namespace aquarium
