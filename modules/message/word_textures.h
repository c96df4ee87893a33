// SPDX-License-Identifier: MIT
#pragma once
// The message's characters as textures, one per character: each drawn white
// in the chosen font into a 128 x 128 picture whose brightness becomes the
// texture's colour and alpha, so a polygon colour tints it over a transparent
// background.

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "message_text.h"
#include "text_image.h"

namespace message {

constexpr int kPictureSize = 128;  // pixels on a side of a character picture
constexpr int kFontSize = 84;      // pixels to the em of the drawn character

// Entry i holds the picture of character i of the message.
extern GLuint wordTexture[kMaxCharacters];
// How many entries of wordTexture the last build filled.
extern int wordTextureCount;

// Draws one character centred by its advance width, its line box on the
// picture's bottom edge; emojiStyle when the message asks for it as an emoji
// picture (the next character is kEmojiStyle).
void drawCharacterPicture(TextImage& image, char32_t c, TextAttributes& attributes, bool emojiStyle = false);

// Whether character k of the characters is followed by kEmojiStyle.
bool emojiStyleAt(std::u32string_view characters, size_t k);

// The picture as texture bytes: R, G, B and A of every texel all equal the
// brightness, texel rows bottom first (texel (0, 0) is the lower left).
std::vector<uint8_t> brightnessTexels(const TextImage& image);

// Uploads the picture as the brightness texture into the texture bound to
// GL_TEXTURE_2D. 1 on success, 0 on failure.
int GrayImage2Texture(const TextImage& image);

// Builds the textures of the first kMaxCharacters characters of the message
// (UTF-8) in the font gFont, replacing those of the last build; returns how
// many it made.
int CreateWordsTexture(const std::string& text);

}  // namespace message
