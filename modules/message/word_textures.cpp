// SPDX-License-Identifier: MIT
#include "word_textures.h"

#include <algorithm>
#include <new>

#include <lumora/module_support.h>

#include "message_settings.h"

namespace message {

GLuint wordTexture[kMaxCharacters];
int wordTextureCount = 0;

bool emojiStyleAt(std::u32string_view characters, size_t k) {
    return k + 1 < characters.size() && characters[k + 1] == kEmojiStyle;
}

void drawCharacterPicture(TextImage& image, char32_t c, TextAttributes& attributes, bool emojiStyle) {
    float w = widthOfCharacter(attributes, c, emojiStyle);
    ClearImage(image);
    // Truncated towards zero: a glyph wider than the picture starts left of
    // it and is cut at both sides.
    int x = static_cast<int>((static_cast<float>(image.width) - w) / 2.0f);
    DrawTextImage(image, x, 0, c, attributes, emojiStyle);
}

std::vector<uint8_t> brightnessTexels(const TextImage& image) {
    std::vector<uint8_t> texels(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    for (int i = 0; i < image.height; ++i) {
        for (int j = 0; j < image.width; ++j) {
            uint8_t b = image.at(j, image.height - 1 - i);
            uint8_t* t = &texels[static_cast<size_t>(i * image.width + j) * 4];
            t[0] = t[1] = t[2] = t[3] = b;
        }
    }
    return texels;
}

int GrayImage2Texture(const TextImage& image) {
    if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) ||
        image.pixels.empty()) {
        MODULE_LOG("bitmap Data Addr Error\n");
        return 0;
    }
    std::vector<uint8_t> texels;
    try {
        texels = brightnessTexels(image);
    } catch (const std::bad_alloc&) {
        MODULE_LOG("Can't Memory Alloc Err\n");
        return 0;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, 4, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return 1;
}

int CreateWordsTexture(const std::string& text) {
    std::u32string characters = decodeUtf8(text);
    int n = static_cast<int>(std::min<size_t>(characters.size(), kMaxCharacters));
    // The names of the last build are given back first, so restarts do not
    // pile up textures.
    if (wordTextureCount > 0) glDeleteTextures(wordTextureCount, wordTexture);
    wordTextureCount = 0;
    if (n == 0) return 0;
    glGenTextures(n, wordTexture);
    wordTextureCount = n;
    // One set of fonts for the whole message: the fallbacks are chosen for
    // all of its characters at once.
    auto attributes = SetFontAttr(kFontSize, gFont, std::u32string_view(characters).substr(0, static_cast<size_t>(n)));
    auto image = ImageCreate(kPictureSize, kPictureSize);
    for (int i = 0; i < n; ++i) {
        glBindTexture(GL_TEXTURE_2D, wordTexture[i]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (image) {
            drawCharacterPicture(*image, characters[static_cast<size_t>(i)], *attributes,
                                 emojiStyleAt(characters, static_cast<size_t>(i)));
            GrayImage2Texture(*image);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    return n;
}

}  // namespace message
