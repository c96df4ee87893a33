// SPDX-License-Identifier: MIT
// The enhanced look's lit characters: the shadow falls right and below, the
// glow spreads all round, only the part with anything in it is drawn, and a
// colour emoji keeps its colours, scaled to the size asked for.
#include <gtest/gtest.h>

#include <algorithm>

#include "lit_glyph.h"
#include "lit_glyph_set.h"
#include "text_image.h"
#include "word_textures.h"

using namespace message;

namespace {

// A 64-pixel picture with a bright square over its middle half.
TextImage squarePicture(bool colour) {
    auto image = ImageCreate(64, 64);
    image->keepColour = colour;
    if (colour) image->rgb.assign(image->pixels.size() * 3, 0), image->coloured = true;
    for (int row = 16; row < 48; ++row)
        for (int col = 16; col < 48; ++col) {
            const size_t at = static_cast<size_t>(row * 64 + col);
            image->pixels[at] = 255;
            if (colour) image->rgb[at * 3] = 255;  // red
        }
    return *image;
}

// Texel (x, y) of a lit glyph, in the square's coordinates (0-1 across the
// character's square, lower left (0, 0)).
const uint8_t* texelAt(const LitGlyph& glyph, float x, float y) {
    const int margin = litGlyphMargin(glyph.side * 4 / 5), size = glyph.side - 2 * margin;
    const int col = margin + static_cast<int>(x * static_cast<float>(size));
    const int row = margin + static_cast<int>(y * static_cast<float>(size));
    return &glyph.texels[static_cast<size_t>((row * glyph.side + col) * glyph.channels)];
}

}  // namespace

TEST(LitGlyph, ShadowFallsRightAndBelowGlowAllRoundAndOnlyTheLitPartIsDrawn) {
    const LitGlyph lit = bakeLitGlyph(squarePicture(false));
    ASSERT_EQ(lit.channels, 2);
    ASSERT_EQ(lit.side, 80);
    const uint8_t* centre = texelAt(lit, 0.5f, 0.5f);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    // Just outside the square: below right the shadow darkens what is
    // behind; at the left only the glow adds light.
    const uint8_t* belowRight = texelAt(lit, 0.78f, 0.22f);
    const uint8_t* left = texelAt(lit, 0.22f, 0.5f);
    EXPECT_GT(belowRight[1], 150);
    EXPECT_LT(left[1], 60);
    EXPECT_GT(left[0], 30);
    // The drawn part holds the square and its halo, within the margin.
    EXPECT_LT(lit.left, 0.2f);
    EXPECT_GT(lit.right, 0.8f);
    EXPECT_GE(lit.left, -0.125f);
    EXPECT_LE(lit.top, 1.125f);
    EXPECT_GT(lit.left, -0.12f) << "the far corners hold nothing and are left out";
    EXPECT_NEAR(lit.uLeft, (lit.left + 0.125f) / 1.25f, 1e-4);

    const LitGlyph red = bakeLitGlyph(squarePicture(true));
    ASSERT_EQ(red.channels, 4);
    const uint8_t* redCentre = texelAt(red, 0.5f, 0.5f);
    EXPECT_EQ(redCentre[0], 255);
    EXPECT_EQ(redCentre[1], 0);
    EXPECT_EQ(redCentre[3], 255);

    EXPECT_TRUE(bakeLitGlyph(*ImageCreate(64, 64)).empty()) << "a space draws nothing";
}

TEST(LitGlyph, AColourEmojiIsDrawnInColourWithinItsPictureAtEverySize) {
    for (int size : {128, 512}) {
        SCOPED_TRACE(size);
        std::u32string text = U"a\U0001F389";
        auto attributes = SetFontAttr(kFontSize * size / kPictureSize, "DejaVu Sans", text);
        auto image = ImageCreate(size, size);
        image->keepColour = true;
        drawCharacterPicture(*image, U'\U0001F389', *attributes);
        ASSERT_TRUE(image->coloured) << "the party popper comes from a colour font";
        // Scaled from the font's one picture size to about the font size:
        // neither cut at the picture's top nor a fraction of it.
        int top = size, lit = 0;
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
                if (image->at(col, row) > 0) top = std::min(top, row), ++lit;
        EXPECT_GT(top, 0);
        EXPECT_GT(lit, size * size / 8);
        bool coloured = false;
        for (size_t k = 0; k + 2 < image->rgb.size(); k += 3)
            coloured = coloured || image->rgb[k] != image->rgb[k + 1] || image->rgb[k + 1] != image->rgb[k + 2];
        EXPECT_TRUE(coloured);
    }
}

TEST(LitGlyph, LongMessagesTakeSmallerLargestSizes) {
    EXPECT_EQ(LitGlyphSet::largestFor(1), LitGlyphSet::kLargest);
    EXPECT_LT(LitGlyphSet::largestFor(200), LitGlyphSet::largestFor(15));
    EXPECT_GE(LitGlyphSet::largestFor(200), LitGlyphSet::kSmallest);
}
