// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>

#include "frame_registry.h"

// Where in its square each frame picture has anything to show. Most of a
// creature's square is transparent; drawing only the part that is not saves
// the renderer most of the pixels it would blend for nothing.
namespace aquarium {

// A rectangle of texture coordinates, 0 ... 1 both ways, v = 0 the first row.
struct TexelBox {
    float u0, u1, v0, v1;
    bool empty() const { return !(u0 < u1 && v0 < v1); }
};

// The box round the texels whose alpha is not 0 in a w x h picture of
// alpha values (first row first), one texel wider on every side (clamped to
// the picture) so smooth filtering still fades the edge out; empty when
// every texel is transparent.
TexelBox opaqueBox(const uint8_t* alpha, int width, int height);

// The boxes of the frame pictures, found once for each frame the first
// time it is drawn, by reading its texture back.
class PictureBounds {
public:
    void clear();
    // The box of frame `frame`, whose picture is the texture bound to
    // GL_TEXTURE_2D now.
    const TexelBox& boundTexture(int frame);

private:
    std::array<bool, kFrameIndices> known_{};
    std::array<TexelBox, kFrameIndices> boxes_{};
};

}  // namespace aquarium
