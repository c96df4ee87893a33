// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES 1
#include "lit_glyph_set.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "message_text.h"
#include "text_image.h"
#include "word_textures.h"

namespace message {

namespace {

// The size in a picture of this side at which the engine's characters are drawn.
int fontSizeFor(int size) { return static_cast<int>(std::lround(static_cast<double>(kFontSize) * size / kPictureSize)); }

// Bytes of a lit glyph of this size with its mipmaps, at most (colour).
double bytesOf(int size) {
    // For size 64 the margin is 8, so the side is 80 and the result 80 * 80 * 4 * 4 / 3, about
    // 34133 bytes. The 4 / 3 is the sum of a full mipmap chain: 1 + 1/4 + 1/16 and so on.
    const double side = size + 2.0 * litGlyphMargin(size);
    return side * side * 4 * 4 / 3;
}

}  // namespace

// Halves the size until that many glyphs fit the budget. It stops at kSmallest even if they still
// do not fit.
int LitGlyphSet::largestFor(int distinct) {
    int size = kLargest;
    // Colour pictures take four bytes a texel, plain ones two: the budget
    // counts four, so it holds whatever the message is.
    while (size > kSmallest && bytesOf(size) * std::max(1, distinct) > kBudgetBytes) size /= 2;
    return size;
}

void LitGlyphSet::use(const std::string& text, const std::string& font) {
    // made_ is tested as well because abandon leaves text_ and font_ as they were; without it, the
    // same message would not be rebuilt after a release.
    if (made_ && text == text_ && font == font_) return;
    release();
    made_ = true;
    text_ = text;
    font_ = font;
    const std::u32string all = decodeUtf8(text);
    const size_t n = std::min<size_t>(all.size(), kMaxCharacters);
    for (size_t k = 0; k < n; ++k) {
        const bool emoji = emojiStyleAt(all, k);
        size_t at = 0;
        while (at < characters_.size() && (characters_[at] != all[k] || emojiStyle_[at] != emoji)) ++at;
        // When the search finds nothing, at equals characters_.size(), the very place the
        // push_back below fills. So "abba" gives indices 0, 1, 1, 0 and two glyphs.
        glyphOfIndex_.push_back(static_cast<int>(at));
        if (at < characters_.size()) continue;
        characters_.push_back(all[k]);
        emojiStyle_.push_back(emoji);
    }
    // Must follow the loop, as the budget is shared among the distinct characters.
    largest_ = largestFor(static_cast<int>(characters_.size()));
    glyphs_.resize(characters_.size());
    // Everything starts at the smallest size; shownAt then records what is needed and grow makes
    // it.
    for (size_t g = 0; g < glyphs_.size(); ++g) make(glyphs_[g], g, kSmallest);
}

const LitGlyphSet::Glyph* LitGlyphSet::glyphOf(int k) const {
    if (k < 0 || static_cast<size_t>(k) >= glyphOfIndex_.size()) return nullptr;
    const Glyph& glyph = glyphs_[static_cast<size_t>(glyphOfIndex_[static_cast<size_t>(k)])];
    // Null also for a character with nothing to draw, such as a space, so callers must check.
    return glyph.texture && !glyph.shape.empty() ? &glyph : nullptr;
}

void LitGlyphSet::shownAt(int k, float pixels) {
    // Written as a negation so that NaN is turned away too.
    if (k < 0 || static_cast<size_t>(k) >= glyphOfIndex_.size() || !(pixels > 0)) return;
    Glyph& glyph = glyphs_[static_cast<size_t>(glyphOfIndex_[static_cast<size_t>(k)])];
    // A picture may be magnified by a quarter before it looks soft.
    int size = kSmallest;
    while (size < largest_ && static_cast<float>(size) * 1.25f < pixels) size *= 2;
    // The wish only rises here, so a character that shrinks on screen keeps its larger picture.
    glyph.wanted = std::max(glyph.wanted, size);
}

// Remakes at most one glyph per call, which bounds the work done at a time.
void LitGlyphSet::grow() {
    Glyph* most = nullptr;
    size_t which = 0;
    for (size_t g = 0; g < glyphs_.size(); ++g) {
        Glyph& glyph = glyphs_[g];
        if (glyph.wanted <= glyph.size) continue;
        // The largest ratio goes first: 64 wanting 256 (4) beats 128 wanting 256 (2). On a tie the
        // earlier glyph stays.
        if (!most || glyph.wanted / glyph.size > most->wanted / most->size) most = &glyph, which = g;
    }
    if (most) make(*most, which, most->wanted);
}

void LitGlyphSet::make(Glyph& glyph, size_t which, int size) {
    // Each size's fonts are opened once, for the whole message.
    auto& attributes = fonts_[size];
    if (!attributes) attributes = SetFontAttr(fontSizeFor(size), font_, characters_);
    auto picture = ImageCreate(size, size);
    if (!picture) return;
    picture->keepColour = true;
    drawCharacterPicture(*picture, characters_[which], *attributes, emojiStyle_[which]);
    glyph.shape = bakeLitGlyph(*picture);
    // Recorded before the test for an empty shape, so grow does not pick a blank character again
    // for the same size.
    glyph.size = size;
    glyph.wanted = std::max(glyph.wanted, size);
    glyph.colour = glyph.shape.channels == 4;
    if (glyph.shape.empty()) return;
    // A glyph that grows keeps its texture name; only the image is replaced.
    if (!glyph.texture) glGenTextures(1, &glyph.texture);
    glBindTexture(GL_TEXTURE_2D, glyph.texture);
    // The texel rows are packed without padding, while GL by default expects each to start on a
    // multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = glyph.colour ? GL_RGBA : GL_LUMINANCE_ALPHA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), glyph.shape.side, glyph.shape.side, 0, format,
                 GL_UNSIGNED_BYTE, glyph.shape.texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL has its own copy now. The rest of shape stays for drawing, and empty() looks at the
    // coordinates, not the texels.
    glyph.shape.texels = {};
}

void LitGlyphSet::release() {
    for (Glyph& glyph : glyphs_)
        if (glyph.texture) glDeleteTextures(1, &glyph.texture);
    abandon();
}

// Makes no GL calls: texture names still held are forgotten, not deleted, so release deletes them
// first.
void LitGlyphSet::abandon() {
    glyphs_.clear();
    glyphOfIndex_.clear();
    characters_.clear();
    emojiStyle_.clear();
    // These were opened for the old characters and font, so they cannot serve the next message.
    fonts_.clear();
    made_ = false;
}

}  // namespace message
