// SPDX-License-Identifier: MIT
// The pictures the build draws for the modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "artwork.h"
#include "image_fixtures.h"
#include "lumora_test.h"

using namespace image_test;

namespace {

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Alpha of the pixel at (x, y), y counted from the bottom row.
int alphaAt(const Decoded& d, int x, int y) { return d.rgba[(static_cast<size_t>(y) * d.width + x) * 4 + 3]; }

TEST(Artwork, BuildPlacesEveryPictureInItsModulesResources) {
    for (const auto& picture : lumora_art::artworkTable()) {
        const std::string path = std::string(LUMORA_TEST_MODULE_ROOT) + "/" + picture.module + "/Resources/" +
                                 picture.name + ".cmp";
        const auto decoded = readContainer(path);
        ASSERT_TRUE(decoded) << path;
        EXPECT_EQ(decoded->width, picture.width);
        EXPECT_EQ(decoded->height, picture.height);
        EXPECT_TRUE(powerOfTwo(decoded->width) && powerOfTwo(decoded->height)) << picture.name;
    }
}

TEST(Artwork, DrawingIsDeterministic) {
    for (const auto& picture : lumora_art::artworkTable())
        EXPECT_EQ(lumora_art::renderArtwork(picture).samples, lumora_art::renderArtwork(picture).samples)
            << picture.name;
}

TEST(Artwork, PicturesHaveTheShapesTheirQuadsNeed) {
    auto read = [](const char* module, const char* name) {
        return readContainer(std::string(LUMORA_TEST_MODULE_ROOT) + "/" + module + "/Resources/" + name + ".cmp");
    };
    const auto skyline = read("fireworks", "yokohama_tex2");
    const auto meteor = read("warp", "inseki");
    const auto water = read("fireworks", "suimen");
    ASSERT_TRUE(skyline && meteor && water);
    // The skyline's sky (top row) is transparent and its buildings stand on the
    // line at 21.8 % that the quad starts from.
    const int foot = static_cast<int>(0.218 * skyline->height) + 2;
    int opaqueTop = 0, opaqueFoot = 0;
    for (int x = 0; x < skyline->width; ++x) {
        opaqueTop += alphaAt(*skyline, x, skyline->height - 1) > 0;
        opaqueFoot += alphaAt(*skyline, x, foot) == 255;
    }
    EXPECT_EQ(opaqueTop, 0);
    EXPECT_GT(opaqueFoot, skyline->width * 9 / 10);
    // The meteor's fan repeats its texture: the picture is opaque everywhere
    // and its opposite edges meet as smoothly as neighbouring pixels do.
    for (size_t i = 3; i < meteor->rgba.size(); i += 4) ASSERT_EQ(meteor->rgba[i], 255);
    auto step = [&](int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(meteor->rgba[(size_t(y0) * meteor->width + x0) * 4 + c]) -
                            int(meteor->rgba[(size_t(y1) * meteor->width + x1) * 4 + c]));
        return sum;
    };
    long seam = 0, inside = 0;
    for (int k = 0; k < meteor->width; ++k) {
        seam += step(meteor->width - 1, k, 0, k) + step(k, meteor->height - 1, k, 0);
        inside += step(meteor->width / 2 - 1, k, meteor->width / 2, k) + step(k, meteor->height / 2 - 1, k, meteor->height / 2);
    }
    EXPECT_LT(seam, 2 * inside + 3 * meteor->width);
    // The water is opaque everywhere.
    for (size_t i = 3; i < water->rgba.size(); i += 4) ASSERT_EQ(water->rgba[i], 255);

    // The four UFO frames differ from one another.
    std::vector<Bytes> frames;
    for (const char* name : {"ufo1", "ufo2", "ufo3", "ufo4"}) {
        const auto frame = read("warp", name);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->width, 2 * frame->height);
        for (const Bytes& earlier : frames) EXPECT_NE(frame->rgba, earlier) << name;
        frames.push_back(frame->rgba);
    }
}

TEST(Artwork, HarbourPanoramaSpansItsQuadAndTheFarShoreRepeats) {
    auto read = [](const char* name) {
        return readContainer(std::string(LUMORA_TEST_MODULE_ROOT) + "/fireworks/Resources/" + name + ".cmp");
    };
    const auto panorama = read("harbour_panorama");
    const auto reflection = read("harbour_panorama_reflection");
    const auto shore = read("harbour_far_shore");
    ASSERT_TRUE(panorama && reflection && shore);
    // The sky above the city is see-through, the city stands on its quay
    // across the whole width but for the faded ends, and the very ends are
    // gone (rows counted from the bottom).
    const int foot = 4;
    int opaqueTop = 0, opaqueFoot = 0, endAlpha = 0;
    for (int x = 0; x < panorama->width; ++x) {
        opaqueTop += alphaAt(*panorama, x, panorama->height - 1) > 0;
        opaqueFoot += alphaAt(*panorama, x, foot) == 255;
    }
    for (int y = 0; y < panorama->height; ++y)
        endAlpha = std::max({endAlpha, alphaAt(*panorama, 0, y), alphaAt(*panorama, panorama->width - 1, y)});
    EXPECT_EQ(opaqueTop, 0);
    EXPECT_GT(opaqueFoot, panorama->width * 8 / 10);
    EXPECT_LT(endAlpha, 8);
    // The reflection hangs from the waterline at its top: light there, none
    // at its far bottom edge.
    auto rowLight = [](const Decoded& d, int y) {
        long sum = 0;
        for (int x = 0; x < d.width; ++x)
            for (int c = 0; c < 3; ++c) sum += d.rgba[(static_cast<size_t>(y) * d.width + x) * 4 + c];
        return sum;
    };
    EXPECT_GT(rowLight(*reflection, reflection->height - 2), 20L * reflection->width);
    EXPECT_EQ(rowLight(*reflection, 0), 0);
    // The far shore's two sides meet: its edge columns differ no more than
    // two neighbouring columns inside do.
    auto columnStep = [&](int x0, int x1) {
        long sum = 0;
        for (int y = 0; y < shore->height; ++y)
            for (int c = 0; c < 4; ++c)
                sum += std::abs(int(shore->rgba[(size_t(y) * shore->width + x0) * 4 + c]) -
                                int(shore->rgba[(size_t(y) * shore->width + x1) * 4 + c]));
        return sum;
    };
    EXPECT_LT(columnStep(shore->width - 1, 0), 2 * columnStep(shore->width / 2 - 1, shore->width / 2) + 4 * shore->height);
}

}  // namespace
