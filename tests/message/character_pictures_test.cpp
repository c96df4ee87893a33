// SPDX-License-Identifier: MIT
// Character pictures: drawn with the installed fonts, centred, standing on
// the bottom edge, turned into brightness textures with texel (0, 0) at the
// lower left.
#include <algorithm>
#include <set>
#include <string>

#include "font_choice.h"
#include "message_fixture.h"
#include "text_image.h"
#include "word_textures.h"

using namespace message;

namespace {

// The picture of one character in a font.
TextImage picture(char32_t c, const std::string& font) {
    std::u32string text(1, c);
    auto attributes = SetFontAttr(kFontSize, font, text);
    auto image = ImageCreate(kPictureSize, kPictureSize);
    drawCharacterPicture(*image, c, *attributes);
    return *image;
}

int litPixels(const TextImage& image) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), [](uint8_t b) { return b > 0; }));
}

// Lowest and highest lit texel rows (texel rows count from the bottom).
std::pair<int, int> litTexelRows(const std::vector<uint8_t>& texels, int size) {
    int low = size, high = -1;
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col)
            if (texels[static_cast<size_t>((row * size + col) * 4 + 3)]) low = std::min(low, row), high = std::max(high, row);
    return {low, high};
}

}  // namespace

TEST(CharacterPictures, TexelZeroIsTheLowerLeftOfThePicture) {
    // One bright pixel in the picture's bottom row, at the left.
    auto image = ImageCreate(4, 3);
    image->pixels[static_cast<size_t>(2 * 4 + 0)] = 200;
    std::vector<uint8_t> texels = brightnessTexels(*image);
    ASSERT_EQ(texels.size(), 4u * 3u * 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(texels[static_cast<size_t>(k)], 200) << "colour and alpha are the brightness";
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), 44);

    // Drawn characters: an underscore lies low, an apostrophe high.
    auto underscore = litTexelRows(brightnessTexels(picture(U'_', "DejaVu Sans")), kPictureSize);
    auto apostrophe = litTexelRows(brightnessTexels(picture(U'\'', "DejaVu Sans")), kPictureSize);
    EXPECT_LT(underscore.second, 20);
    EXPECT_GE(underscore.first, 0);
    EXPECT_GT(apostrophe.first, 50);
}

TEST(CharacterPictures, CentredByAdvanceWidthAndStandingOnTheLineBox) {
    TextImage bar = picture(U'|', "DejaVu Sans");
    int left = kPictureSize, right = -1, bottom = -1;
    for (int row = 0; row < kPictureSize; ++row)
        for (int col = 0; col < kPictureSize; ++col)
            if (bar.at(col, row)) left = std::min(left, col), right = std::max(right, col), bottom = std::max(bottom, row);
    EXPECT_NEAR((left + right) / 2.0, 64.0, 2.0);
    // The bar reaches below the baseline almost to the descent: its line box
    // stands on the picture's bottom edge.
    EXPECT_GT(bottom, kPictureSize - 8);
}

TEST(CharacterPictures, ASpaceIsAllTransparentAndAWideGlyphIsCutAtBothSides) {
    EXPECT_EQ(litPixels(picture(U' ', "DejaVu Sans")), 0);

    // The three-em dash is about 250 pixels wide at this size.
    TextImage dash = picture(U'\u2E3B', "Noto Serif CJK JP");
    bool leftEdge = false, rightEdge = false;
    for (int row = 0; row < kPictureSize; ++row) {
        leftEdge = leftEdge || dash.at(0, row) > 0;
        rightEdge = rightEdge || dash.at(kPictureSize - 1, row) > 0;
    }
    EXPECT_TRUE(leftEdge && rightEdge);
}

TEST(CharacterPictures, FontsComeFromFontconfigWithFallbacksForMissingCharacters) {
    std::vector<std::string> families = installedFontFamilies();
    ASSERT_FALSE(families.empty());
    EXPECT_EQ(std::set<std::string>(families.begin(), families.end()).size(), families.size()) << "each name once";
    auto folded = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (size_t i = 1; i < families.size(); ++i)
        EXPECT_LE(folded(families[i - 1]), folded(families[i])) << families[i - 1] << " / " << families[i];
    EXPECT_TRUE(isInstalledFamily("DejaVu Serif"));
    EXPECT_TRUE(isInstalledFamily("dejavu serif"));
    EXPECT_FALSE(isInstalledFamily("Osaka"));

    // A family that is not installed gives the font fontconfig picks for the text.
    FontChoice japanese("Osaka", U"メッセージを設定してください。");
    ASSERT_NE(japanese.faceFor(U'メ'), nullptr);
    EXPECT_NE(japanese.faceFor(U'メ')->file.find("CJK"), std::string::npos) << japanese.faceFor(U'メ')->file;

    // A named family draws what it has; what it lacks comes from a fallback.
    FontChoice serif("DejaVu Serif", U"aあ");
    ASSERT_NE(serif.faceFor(U'a'), nullptr);
    EXPECT_NE(serif.faceFor(U'a')->file.find("DejaVuSerif"), std::string::npos) << serif.faceFor(U'a')->file;
    EXPECT_EQ(serif.faceFor(U'a'), &serif.faces().front());
    EXPECT_NE(serif.faceFor(U'あ'), &serif.faces().front());
    EXPECT_GT(litPixels(picture(U'あ', "DejaVu Serif")), 200);
    // An emoji comes from the colour font unless the family asked for has it.
    FontChoice standIn("Osaka", U"a\U0001F600");
    ASSERT_NE(standIn.faceFor(U'\U0001F600'), nullptr);
    EXPECT_TRUE(standIn.faceFor(U'\U0001F600')->colour) << standIn.faceFor(U'\U0001F600')->file;
    FontChoice dejavu("DejaVu Sans", U"a\U0001F600");
    EXPECT_EQ(dejavu.faceFor(U'\U0001F600'), &dejavu.faces().front());
    EXPECT_FALSE(dejavu.faceFor(U'a')->colour);
    // A heart is text unless the emoji style selector follows it.
    EXPECT_FALSE(dejavu.faceFor(U'\u2764')->colour);
    EXPECT_TRUE(dejavu.faceFor(U'\u2764', true)->colour);
    EXPECT_TRUE(emojiStyleAt(U"\u2764\uFE0Fa", 0));
    EXPECT_FALSE(emojiStyleAt(U"\u2764\uFE0Fa", 1));
    EXPECT_FALSE(emojiStyleAt(U"\u2764", 0));
    // An emoji and a character outside the Basic Multilingual Plane draw.
    EXPECT_GT(litPixels(picture(U'\U0001F600', "DejaVu Serif")), 200);
    EXPECT_GT(litPixels(picture(U'\U00020BB7', "Osaka")), 200);
}

TEST_F(MessageTest, AtMost200TexturesAreBuiltAndEachShowsItsCharacter) {
    start("x", 1);
    std::string text(250, 'x');
    EXPECT_EQ(CreateWordsTexture(text), 200);
    EXPECT_EQ(wordTextureCount, 200);
    EXPECT_EQ(std::set<GLuint>(wordTexture, wordTexture + 200).size(), 200u);

    // "a😀 \n" builds four textures: a letter, the emoji (one code point), and
    // a space and a line break that are transparent everywhere.
    ASSERT_EQ(CreateWordsTexture("a\xF0\x9F\x98\x80 \n"), 4);
    for (int k = 0; k < 4; ++k) {
        glBindTexture(GL_TEXTURE_2D, wordTexture[k]);
        std::vector<unsigned char> texels = boundTexels();
        long lit = std::count_if(texels.begin(), texels.end(), [](unsigned char b) { return b > 0; });
        if (k < 2) {
            EXPECT_GT(lit, 400) << "character " << k;
        } else {
            EXPECT_EQ(lit, 0) << "character " << k;
        }
    }
    EXPECT_EQ(CreateWordsTexture(""), 0);
    EXPECT_EQ(wordTextureCount, 0);
}
