// SPDX-License-Identifier: MIT
#pragma once
// A character's picture with its drop shadow and glow made into it, ready to
// be drawn as one square with premultiplied alpha: colour times brightness
// added over what lies behind, which is first dimmed by the alpha. One
// square a character instead of three (shadow, character, glow) draws a
// third of the pixels, and a blurred glow looks softer than a coarse
// mipmap of the character.

#include <cstdint>
#include <vector>

#include "text_image.h"

namespace message {

struct LitGlyph {
    int side = 0;      // texels on a side: the character's square and a margin all round
    int channels = 2;  // 2: brightness and alpha (tinted when drawn); 4: premultiplied colour and alpha
    // Texel rows bottom first, as the character pictures are.
    std::vector<uint8_t> texels;
    // The part with anything in it, in the character's square coordinates
    // (0-1 across the square the engine draws, lower left (0, 0); the glow
    // and shadow reach a little beyond) and in texture coordinates.
    float left = 0, bottom = 0, right = 0, top = 0;
    float uLeft = 0, vBottom = 0, uRight = 0, vTop = 0;
    bool empty() const { return right <= left || top <= bottom; }
};

// The texels of margin on each side of a square of the given size.
int litGlyphMargin(int size);

// Bakes the picture of one character (a square picture, as drawCharacterPicture
// makes it; with its colours when it was drawn with keepColour) into its lit
// form.
LitGlyph bakeLitGlyph(const TextImage& picture);

}  // namespace message
