// SPDX-License-Identifier: MIT
// The creatures' fragment programs: a single picture hazed once per creature
// gives what GL's linear fog gives it, and two pictures fading into each
// other mix in one pass, each alone where only it shows.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "creature_shading.h"
#include "lumora_test.h"
#include "offscreen_target.h"

using namespace aquarium;

namespace {

// Target and pictures share this size, so each texel falls on one pixel and columns can be
// compared directly.
constexpr int kSize = 32;
constexpr float kDistance = 4.0f;  // of the picture's plane from the eye
const WaterColour kHaze{0.1f, 0.4f, 0.6f};

// Each test draws the same square through drawn() in two ways, or once against worked-out numbers,
// and compares the pixels read back.
class CreatureShadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        target.emplace(kSize, kSize, GL_RGBA8, GL_UNSIGNED_BYTE);
        ASSERT_TRUE(target->complete());
        // Left half: opaque red; right half: half-clear blue.
        left = makePicture([](int x) { return x < kSize / 2 ? 0xff0000ffu : 0u; });
        right = makePicture([](int x) { return x >= kSize / 2 ? 0x80ff0000u : 0u; });
    }
    // The GL objects are let go here, while the context in gl still exists.
    void TearDown() override {
        shading.release();
        target.reset();
        const GLuint names[] = {left, right};
        glDeleteTextures(2, names);
    }

    // A picture whose every row holds column x's colour, 0xAABBGGRR.
    static GLuint makePicture(const std::function<unsigned(int)>& column) {
        // Byte c of a pixel is bits 8c and up of the colour, so 0x80ff0000 is stored as 0, 0, 255,
        // 128: red, green, blue, alpha.
        std::vector<unsigned char> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                for (int c = 0; c < 4; ++c)
                    pixels[static_cast<std::size_t>((y * kSize + x) * 4 + c)] =
                        static_cast<unsigned char>(column(x) >> (8 * c));
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The default minifying filter wants mipmaps, and with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        return name;
    }

    // The square drawn by `draw` over a grey ground, kDistance from the eye.
    std::vector<unsigned char> drawn(const std::function<void()>& draw) {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Without perspective the whole square lies at one depth, kDistance, which is between the
        // near plane at 1 and the far plane at 10.
        glOrtho(-1, 1, -1, 1, 1, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -kDistance);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        draw();
        CreatureShading::finish();
        glDisable(GL_FOG);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        std::vector<unsigned char> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Corners from -1 to 1 become texture coordinates from 0 to 1. For two pictures the same pair
    // is sent twice in one four-part coordinate.
    static void square(bool both) {
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        glBegin(GL_QUADS);
        for (const auto& c : corners) {
            const float s = (c[0] + 1) / 2, t = (c[1] + 1) / 2;
            if (both) glTexCoord4f(s, t, s, t);
            else glTexCoord2f(s, t);
            glVertex2f(c[0], c[1]);
        }
        glEnd();
    }

    // Alpha is left out: only the colours on the screen are compared. Both pictures must have the
    // same size.
    static int largestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int most = 0;
        for (std::size_t i = 0; i < a.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a[i + c] - b[i + c]));
        return most;
    }

    // The colour of column x in the middle row.
    static const unsigned char* at(const std::vector<unsigned char>& pixels, int x) {
        // Row 16 of 32: column 2 is pixel 514 and starts at byte 2056.
        return &pixels[static_cast<std::size_t>((kSize / 2 * kSize + x) * 4)];
    }

    // Declared first and so destroyed last, after the members that hold GL objects.
    HeadlessGL gl;
    std::optional<OffscreenTarget> target;
    GLuint left = 0, right = 0;
    CreatureShading shading;
};

}  // namespace

TEST(CreatureHaze, ClearnessFallsLinearlyFromStartToEnd) {
    struct Case {
        float start, end, distance, clearness;
    };
    // From 1 to 9, a distance of 5 leaves (9 - 5) / (9 - 1) = 0.5. Nearer than the start is fully
    // clear, beyond the end not at all, and equal bounds must give 1 instead of a division by
    // zero.
    const Case cases[] = {{1, 9, 0.5f, 1}, {1, 9, 1, 1}, {1, 9, 5, 0.5f}, {1, 9, 9, 0}, {1, 9, 12, 0},
                          {-3.2f, 10, 2, 8 / 13.2f}, {4, 4, 6, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(hazeClearness(c.start, c.end, c.distance), c.clearness, 1e-6f) << c.start << " " << c.distance;
}

TEST_F(CreatureShadingTest, OneHazePerCreatureGivesWhatLinearFogGives) {
    const float start = 1, end = 9, opacity = 0.8f;
    glBindTexture(GL_TEXTURE_2D, right);
    const std::vector<unsigned char> fogged = drawn([&] {
        const float colour[4] = {kHaze.r, kHaze.g, kHaze.b, 1};
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, start);
        glFogf(GL_FOG_END, end);
        glFogfv(GL_FOG_COLOR, colour);
        glColor4f(1, 1, 1, opacity);
        square(false);
    });
    const std::vector<unsigned char> shaded = drawn([&] {
        // On failure this leaves only the lambda, and the rest of the test still runs.
        ASSERT_TRUE(shading.beginSingle());
        shading.setSingle(kHaze, hazeClearness(start, end, kDistance), opacity);
        square(false);
    });
    // One step of 255 is allowed for rounding. At distance 4 the clearness is (9 - 4) / (9 - 1) =
    // 0.625.
    EXPECT_LE(largestDifference(fogged, shaded), 1);
    // Two empty drawings would agree as well, so this makes sure something was drawn: the blue
    // here should be near 164, over a ground of 128.
    EXPECT_NE(at(shaded, kSize - 4)[2], 128);  // the half-clear blue shows
}

TEST_F(CreatureShadingTest, AFadeMixesBothPicturesInOnePass) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, right);
    // Unit 0 has to be the active one again, because drawn() and alone() set and bind textures on
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, left);
    auto faded = [&](float fade) {
        return drawn([&] {
            ASSERT_TRUE(shading.beginBlend());
            shading.setBlend(kHaze, 1.0f, 1.0f, fade);
            // Set inside the callback because drawn() has just chosen ordinary alpha blending.
            // With GL_ONE the program's colour is added as it is, not multiplied by its alpha
            // again.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            square(true);
        });
    };
    auto alone = [&](GLuint picture) {
        glBindTexture(GL_TEXTURE_2D, picture);
        std::vector<unsigned char> pixels = drawn([&] {
            glColor4f(1, 1, 1, 1);
            square(false);
        });
        // Puts the left picture back on unit 0, where the next faded() call expects it.
        glBindTexture(GL_TEXTURE_2D, left);
        return pixels;
    };
    // At either end, one picture as it is drawn alone.
    EXPECT_LE(largestDifference(faded(0), alone(left)), 1);
    EXPECT_LE(largestDifference(faded(1), alone(right)), 1);
    // A quarter of the way: the red a quarter faded out over the grey, the
    // half-clear blue a quarter faded in.
    const std::vector<unsigned char> quarter = faded(0.25f);
    // Only the red picture shows in column 2, so it covers 0.75 of the ground: red is about 223,
    // and blue is the ground's remaining 32.
    EXPECT_NEAR(at(quarter, 2)[0], 0.75 * 255 + 0.25 * 128, 2);
    EXPECT_NEAR(at(quarter, 2)[2], 0.25 * 128, 2);
    // Half-clear blue at a quarter covers 0.5 * 0.25 = 0.125, which gives a blue of about 144 and
    // leaves 112 of the ground's red.
    EXPECT_NEAR(at(quarter, kSize - 3)[2], 0.125 * 255 + 0.875 * 128, 2);
    EXPECT_NEAR(at(quarter, kSize - 3)[0], 0.875 * 128, 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}
