// SPDX-License-Identifier: MIT
#include "text_image.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include <lumora/module_support.h>

#include "font_file.h"

namespace message {

namespace {

// Sizes a face to the pixel size; a face without outlines takes its nearest
// bitmap size instead.
bool sizeFace(FT_Face face, int pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) return true;
    if (face->num_fixed_sizes <= 0) return false;
    // The comparison is strict, so the earlier size wins a tie. With bitmap sizes 64 and 109 and a
    // wanted 84 the distances are 20 and 25, and 64 is taken.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - pixelSize) <
            std::abs(face->available_sizes[best].height - pixelSize))
            best = i;
    return FT_Select_Size(face, best) == 0;
}

// Brightness of one source pixel of a rendered glyph bitmap.
uint8_t coverage(const FT_Bitmap& bitmap, unsigned row, unsigned column) {
    // pitch is signed, negative when the rows are stored bottom up. The cast to long keeps the
    // product signed, where unsigned arithmetic could wrap.
    const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY:
            // Fewer grey levels are stretched to 0..255: with 16 levels, 5 becomes 5 * 255 / 15 =
            // 85.
            return bitmap.num_grays == 256 ? line[column]
                                           : static_cast<uint8_t>(line[column] * 255 / (bitmap.num_grays - 1));
        case FT_PIXEL_MODE_MONO: return (line[column / 8] & (0x80 >> (column % 8))) ? 255 : 0;
        case FT_PIXEL_MODE_BGRA: return line[column * 4 + 3];  // a colour glyph drawn white by its alpha
        default: return 0;
    }
}

// Control characters (a line break typed into the message) have no picture;
// drawn through a font they would show its missing-character box.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

FT_Face loadGlyph(TextAttributes& attributes, char32_t c, bool emojiStyle) {
    if (isControl(c)) return nullptr;
    FT_Face face = attributes.faceFor(c, emojiStyle);
    if (!face) return nullptr;
    FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
    // A face without outlines is taken as its pictures, in colour where it
    // has them (colour emoji).
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 &&
        FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0)
        return nullptr;
    return face;
}

// How much a glyph's picture and metrics are scaled to reach the size asked
// for: 1 for outlines, drawn at that size; a face of fixed-size pictures
// draws at its nearest size and is scaled from there.
double pictureScale(FT_Face face, int pixelSize) {
    if (FT_IS_SCALABLE(face) || face->size->metrics.y_ppem == 0) return 1.0;
    return static_cast<double>(pixelSize) / face->size->metrics.y_ppem;
}

struct Texel {
    uint8_t value, red, green, blue;  // brightness, and colour premultiplied by it
};

// One pixel of a rendered glyph bitmap; a plain glyph is white.
Texel texelOf(const FT_Bitmap& bitmap, unsigned row, unsigned column) {
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        const unsigned char* p = bitmap.buffer + static_cast<long>(row) * bitmap.pitch + column * 4;
        return {p[3], p[2], p[1], p[0]};
    }
    const uint8_t v = coverage(bitmap, row, column);
    return {v, v, v, v};
}

// The bitmap at a point in its own pixels, bilinear between its four
// nearest pixels (premultiplied colours blend without dark fringes).
Texel sampleScaled(const FT_Bitmap& bitmap, double x, double y) {
    const double fx = std::floor(x - 0.5), fy = std::floor(y - 0.5);
    const double ax = x - 0.5 - fx, ay = y - 0.5 - fy;
    double sum[4] = {0, 0, 0, 0};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const long c = static_cast<long>(fx) + dx, r = static_cast<long>(fy) + dy;
            if (c < 0 || r < 0 || c >= static_cast<long>(bitmap.width) || r >= static_cast<long>(bitmap.rows)) continue;
            const double w = (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
            const Texel t = texelOf(bitmap, static_cast<unsigned>(r), static_cast<unsigned>(c));
            sum[0] += w * t.value, sum[1] += w * t.red, sum[2] += w * t.green, sum[3] += w * t.blue;
        }
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v)))); };
    return {byte(sum[0]), byte(sum[1]), byte(sum[2]), byte(sum[3])};
}

}  // namespace

TextAttributes::TextAttributes(int pixelSize, const std::string& fontName, std::u32string_view text)
    : pixelSize_(pixelSize), fonts_(fontName, text) {
    if (FT_Init_FreeType(&library_) != 0) {
        MODULE_LOG("the font engine could not be started\n");
        library_ = nullptr;
    }
}

TextAttributes::~TextAttributes() {
    // Faces go before the library: FT_Done_FreeType destroys the faces still open, so releasing
    // one afterwards would touch freed memory.
    for (auto& [key, face] : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

FT_Face TextAttributes::faceFor(char32_t c, bool emojiStyle) {
    const FontFace* chosen = fonts_.faceFor(c, emojiStyle);
    if (!chosen || !library_) return nullptr;
    auto key = std::make_pair(chosen->file, chosen->index);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (openFontFace(library_, chosen->file, chosen->index, &face) != 0) {
        MODULE_LOG("font %s cannot be read\n", chosen->file.c_str());
        face = nullptr;
    } else if (!sizeFace(face, pixelSize_)) {
        MODULE_LOG("font %s has no size to draw with\n", chosen->file.c_str());
        FT_Done_Face(face);
        face = nullptr;
    }
    faces_.emplace(key, face);
    return face;
}

std::unique_ptr<TextImage> ImageCreate(int width, int height) {
    if (width <= 0 || height <= 0) {
        MODULE_LOG("size %f : %f\n", static_cast<double>(width), static_cast<double>(height));
        MODULE_LOG("ImageCreate False\n");
        return nullptr;
    }
    try {
        auto image = std::make_unique<TextImage>();
        image->width = width;
        image->height = height;
        image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        return image;
    } catch (const std::bad_alloc&) {
        MODULE_LOG("ImageCreate False\n");
        return nullptr;
    }
}

void ClearImage(TextImage& image) {
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
    std::fill(image.rgb.begin(), image.rgb.end(), uint8_t{0});
    image.coloured = false;
}

std::unique_ptr<TextAttributes> SetFontAttr(int pixelSize, const std::string& fontName, std::u32string_view text) {
    return std::make_unique<TextAttributes>(pixelSize, fontName, text);
}

float widthOfCharacter(TextAttributes& attributes, char32_t c, bool emojiStyle) {
    FT_Face face = loadGlyph(attributes, c, emojiStyle);
    if (!face) return 0.0f;
    // The unhinted advance, in 16.16 fixed point when the face has outlines.
    if (FT_IS_SCALABLE(face)) return static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
    return static_cast<float>(face->glyph->advance.x / 64.0 * pictureScale(face, attributes.pixelSize()));
}

void DrawTextImage(TextImage& image, int x, int y, char32_t c, TextAttributes& attributes, bool emojiStyle) {
    FT_Face face = loadGlyph(attributes, c, emojiStyle);
    if (!face || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const double scale = pictureScale(face, attributes.pixelSize());
    // The line box stands on y: the baseline sits the descent above it.
    int descent = static_cast<int>(std::lround(-static_cast<double>(face->size->metrics.descender) / 64.0 * scale));
    int baseline = y + descent;
    // Image row (top first) of the glyph bitmap's first row.
    int top = image.height - baseline - static_cast<int>(std::lround(slot->bitmap_top * scale));
    int left = x + static_cast<int>(std::lround(slot->bitmap_left * scale));
    const int rows = static_cast<int>(std::lround(bitmap.rows * scale));
    const int columns = static_cast<int>(std::lround(bitmap.width * scale));
    const bool colourGlyph = bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
    if (image.keepColour && image.rgb.size() != image.pixels.size() * 3) image.rgb.assign(image.pixels.size() * 3, 0);
    if (colourGlyph) image.coloured = true;
    for (int r = 0; r < rows; ++r) {
        int row = top + r;
        if (row < 0 || row >= image.height) continue;
        for (int col = 0; col < columns; ++col) {
            int column = left + col;
            if (column < 0 || column >= image.width) continue;
            const Texel t = scale == 1.0 ? texelOf(bitmap, static_cast<unsigned>(r), static_cast<unsigned>(col))
                                         : sampleScaled(bitmap, (col + 0.5) / scale, (r + 0.5) / scale);
            const size_t at = static_cast<size_t>(row * image.width + column);
            if (t.value <= image.pixels[at]) continue;
            image.pixels[at] = t.value;
            if (image.keepColour) {
                image.rgb[at * 3] = t.red;
                image.rgb[at * 3 + 1] = t.green;
                image.rgb[at * 3 + 2] = t.blue;
            }
        }
    }
}

}  // namespace message
