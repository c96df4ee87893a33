// SPDX-License-Identifier: MIT
#pragma once
// Character pictures: one character drawn in white on black into a small
// grey off-screen image with a real font (FreeType outlines from the fonts
// fontconfig chooses).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "font_choice.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace message {

// An off-screen grey image, one byte of brightness per pixel, rows stored top
// first (row 0 is the top of the picture). With keepColour set it also keeps
// the colours of colour glyphs (emoji): three bytes, red, green and blue
// premultiplied by the brightness, per pixel; a plain glyph is white there.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool keepColour = false;
    bool coloured = false;  // a colour glyph was drawn since the last clear
    std::vector<uint8_t> rgb;
    uint8_t at(int x, int rowFromTop) const { return pixels[static_cast<size_t>(rowFromTop * width + x)]; }
};

// The font a message's characters are drawn with, at one size in pixels.
class TextAttributes {
public:
    TextAttributes(int pixelSize, const std::string& fontName, std::u32string_view text);
    ~TextAttributes();
    TextAttributes(const TextAttributes&) = delete;
    TextAttributes& operator=(const TextAttributes&) = delete;

    int pixelSize() const { return pixelSize_; }
    const FontChoice& fonts() const { return fonts_; }
    // The FreeType face, sized, that draws c (as an emoji picture when
    // emojiStyle asks for one); null when no font can be opened.
    FT_Face faceFor(char32_t c, bool emojiStyle = false);

private:
    int pixelSize_;
    FontChoice fonts_;
    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> faces_;  // null: could not be opened
};

// A black image of the given size in pixels; null when it cannot be had.
std::unique_ptr<TextImage> ImageCreate(int width, int height);
// Fills the image black.
void ClearImage(TextImage& image);
// The attributes for drawing the text's characters in the named font.
std::unique_ptr<TextAttributes> SetFontAttr(int pixelSize, const std::string& fontName, std::u32string_view text);
// The advance width of the character in pixels (0 when it cannot be drawn).
float widthOfCharacter(TextAttributes& attributes, char32_t c, bool emojiStyle = false);
// Draws the character in white with its line box's lower left corner at the
// point (x, y), y counted up from the image's bottom edge. What falls outside
// the image is cut off. A font made of fixed-size pictures (colour emoji) is
// scaled to the attributes' size.
void DrawTextImage(TextImage& image, int x, int y, char32_t c, TextAttributes& attributes, bool emojiStyle = false);

}  // namespace message
