// SPDX-License-Identifier: MIT
// Colouring and the texel-to-plane mapping of one tile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "colour.h"
#include "engine_state.h"
#include "escape_kernel.h"
#include "tile.h"
#include "tour_table.h"

using namespace mandelbrot;

namespace {

struct TintCase {
    int tint;
    unsigned char in[3];
    unsigned char out[3];
};

TEST(MandelbrotColour, TintMakesItsChannelTheBrightest) {
    const TintCase cases[] = {
        {1, {0, 255, 128}, {255, 0, 128}},
        {3, {200, 100, 50}, {50, 100, 200}},
        {2, {10, 20, 200}, {10, 200, 20}},
        {1, {0, 100, 200}, {200, 100, 0}},   // swaps with blue when blue is brighter
        {1, {0, 100, 100}, {100, 100, 0}},   // the other two level: swaps with the later one
        {2, {100, 0, 100}, {100, 100, 0}},
        {3, {100, 100, 0}, {100, 0, 100}},
        {1, {200, 100, 50}, {200, 100, 50}},  // already the brightest
        {2, {90, 90, 90}, {90, 90, 90}},      // a tie is left alone
        {0, {0, 255, 128}, {0, 255, 128}},    // natural colours
        {7, {0, 255, 128}, {0, 255, 128}},    // unknown tints change nothing
    };
    for (const TintCase& c : cases) {
        unsigned char r = c.in[0], g = c.in[1], b = c.in[2];
        applyTint(c.tint, &r, &g, &b);
        EXPECT_EQ(r, c.out[0]) << "tint " << c.tint;
        EXPECT_EQ(g, c.out[1]) << "tint " << c.tint;
        EXPECT_EQ(b, c.out[2]) << "tint " << c.tint;
    }
}

TEST(MandelbrotColour, HueSextants) {
    struct Case {
        double hue, sat, bri, r, g, b;
    };
    const Case cases[] = {
        {0.0, 1, 1, 1, 0, 0},        {1.0 / 6, 1, 1, 1, 1, 0},      {0.5, 1, 1, 0, 1, 1},
        {4.0 / 6, 1, 1, 0, 0, 1},    {5.0 / 6, 1, 1, 1, 0, 1},      {0.25, 1, 1, 0.5, 1, 0},
        {3.25, 1, 1, 0.5, 1, 0},     {-0.75, 1, 1, 0.5, 1, 0},      {0.4, 0, 0.3, 0.3, 0.3, 0.3},
        {-1e-18, 1, 1, 1, 0, 0},  // a hue a hair under a whole turn is red, not left unset
    };
    for (const Case& c : cases) {
        double r = -1, g = -1, b = -1;
        HSBtoRGB(c.hue, c.sat, c.bri, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-12) << "hue " << c.hue;
        EXPECT_NEAR(g, c.g, 1e-12) << "hue " << c.hue;
        EXPECT_NEAR(b, c.b, 1e-12) << "hue " << c.hue;
    }
}

TEST(MandelbrotColour, EscapedTexelsAreColouredTheRestBlack) {
    unsigned char px[4];
    colourTexel(512, 0, px);  // never escaped
    EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{0, 0, 0, 255}));
    colourTexel(0.3, 1, px);  // escaped at count 0 or 1: black too, whatever the tint
    EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{0, 0, 0, 255}));
    colourTexel(-1.0, 0, px);  // hue ln 1 = 0: red
    EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{255, 0, 0, 255}));
    colourTexel(-std::exp(0.5), 0, px);  // hue one half: cyan (components truncated)
    EXPECT_EQ(px[0], 0);
    EXPECT_GE(px[1], 254);
    EXPECT_GE(px[2], 254);
}

class MandelbrotTile : public ::testing::Test {
protected:
    void SetUp() override {
        chooseEscapeKernel(KernelChoice::Automatic);
        gFractal = 0;
        gNOWCOLOR = 0;
        NOWPATTERN = 0;
        TEXTURE_SIZE = 32;
        buffer.assign(kMaxTextureSize * kMaxTextureSize * 4, 7);
    }
    void TearDown() override { TEXTURE_SIZE = 64; }
    const unsigned char* texel(int j, int k) const { return &buffer[(k * TEXTURE_SIZE + j) * 4]; }
    std::vector<unsigned char> buffer;
};

TEST_F(MandelbrotTile, MosaicEdgesMapOntoTheViewEdges) {
    for (int size : {32, 64, 512}) {
        TEXTURE_SIZE = size;
        const int half = size / 2;
        for (int pattern : {0, 7, 22}) {
            const TourPoint p = tourPoint(pattern, 9);
            const double scale = 16 / p.r;
            const double tolerance = 8 * std::numeric_limits<double>::epsilon() * (std::fabs(p.x) + p.r);
            EXPECT_NEAR(planeCoordinate(0 - half, half, scale, p.x, 0), p.x - p.r, tolerance);
            EXPECT_NEAR(planeCoordinate(size - 1 - half, half, scale, p.x, 15), p.x + p.r - p.r / (16 * half),
                        tolerance);
            // Neighbouring tiles meet without a gap: one texel on from the last of a tile is the next tile's first.
            EXPECT_NEAR(planeCoordinate(half, half, scale, p.x, 3), planeCoordinate(-half, half, scale, p.x, 4),
                        tolerance);
        }
    }
}

TEST_F(MandelbrotTile, RowZeroIsTheBottomAndEachTexelIsItsHassanValue) {
    NOWPATTERN = 5;
    gNOWCOLOR = 2;
    const int number = 7 * 16 + 9, mode = 3;
    ASSERT_TRUE(computeTile(buffer.data(), number, mode));
    const TourPoint p = tourPoint(NOWPATTERN, mode);
    const int half = TEXTURE_SIZE / 2;
    for (int j = 0; j < TEXTURE_SIZE; ++j)
        for (int k = 0; k < TEXTURE_SIZE; ++k) {
            unsigned char expect[4];
            colourTexel(hassan(j - half, k - half, 4, p.x, p.y, 16 / p.r, number), 2, expect);
            ASSERT_EQ(0, std::memcmp(expect, texel(j, k), 4)) << "texel " << j << "," << k;
        }
}

TEST_F(MandelbrotTile, OverviewShowsTheSetBlackInTheMiddle) {
    // Pattern 0, point 0 spans -3.1..1.9 x -2.5..2.5: the tile holding -0.3 + 0i
    // lies inside the main cardioid; the corner tile lies far outside the set.
    ASSERT_TRUE(computeTile(buffer.data(), 8 * 16 + 8, 0));
    for (int j = 0; j < TEXTURE_SIZE; ++j)
        for (int k = 0; k < TEXTURE_SIZE; ++k) ASSERT_EQ(texel(j, k)[0] | texel(j, k)[1] | texel(j, k)[2], 0);
    ASSERT_TRUE(computeTile(buffer.data(), 15, 0));
    int coloured = 0;
    for (int j = 0; j < TEXTURE_SIZE; ++j)
        for (int k = 0; k < TEXTURE_SIZE; ++k) coloured += (texel(j, k)[0] | texel(j, k)[1] | texel(j, k)[2]) != 0;
    EXPECT_EQ(coloured, TEXTURE_SIZE * TEXTURE_SIZE);
}

TEST_F(MandelbrotTile, JuliaPictureIgnoresTheTourPointAndTint) {
    gFractal = 1;
    const int number = 8 * 16 + 8;  // 0 to 2 on both axes: the Julia set's upper right
    ASSERT_TRUE(computeTile(buffer.data(), number, 0));
    std::vector<unsigned char> first = buffer;
    NOWPATTERN = 22;
    gNOWCOLOR = 3;
    ASSERT_TRUE(computeTile(buffer.data(), number, 9));
    EXPECT_EQ(first, buffer);
    // ...and it is a picture: both black and coloured texels.
    int black = 0;
    for (int i = 0; i < TEXTURE_SIZE * TEXTURE_SIZE; ++i) black += (first[i * 4] | first[i * 4 + 1] | first[i * 4 + 2]) == 0;
    EXPECT_GT(black, 0);
    EXPECT_LT(black, TEXTURE_SIZE * TEXTURE_SIZE);
}

TEST_F(MandelbrotTile, UnknownFractalShowsTheMandelbrotSet) {
    ASSERT_TRUE(computeTile(buffer.data(), 119, 2));
    std::vector<unsigned char> mandel = buffer;
    for (float fractal : {2.0f, -1.0f, 7.5f}) {
        gFractal = fractal;
        buffer.assign(buffer.size(), 7);
        ASSERT_TRUE(computeTile(buffer.data(), 119, 2));
        EXPECT_EQ(mandel, buffer) << "Fractal " << fractal;
    }
}

TEST(MandelbrotSettings, ResolutionIsClampedIntoRange) {
    const std::pair<float, int> cases[] = {{0, 32}, {1, 64}, {2.9f, 128}, {3, 256}, {4, 512},
                                           {-2, 32}, {9, 512}, {NAN, 32}, {1e30f, 512}};
    for (auto [resolution, size] : cases) EXPECT_EQ(textureSizeForResolution(resolution), size) << resolution;
}

}  // namespace
