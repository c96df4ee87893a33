// SPDX-License-Identifier: MIT
// The four skylines the build draws for the module.
#include <set>

#include "lumora_test.h"
#include "saverkit/image.h"
#include "skyline_data.h"
#include "starrynight_art.h"

namespace {

constexpr int W = lumora_art::kSkylineWidth, H = lumora_art::kSkylineHeight;

TEST(SkylineArt, ShippedFilesAreTheDrawingsByteForByte) {
    const std::vector<std::string> ids = lumora_art::skylineFileIds();
    EXPECT_EQ(ids.size(), 11u);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // Ids carry the module's folder, shipped files don't: "starrynight/oo_l" would be looked
        // up as "oo_l.cmp".
        const std::string shipped = readFile(std::string(LUMORA_TEST_MODULE_ROOT) + "/starrynight/Resources/" +
                                             id.substr(id.find('/') + 1) + ".cmp");
        const lumora_art::SkylineFile drawn = lumora_art::drawSkylineFile(id);
        ASSERT_FALSE(drawn.bytes.empty());
        EXPECT_EQ(shipped, std::string(drawn.bytes.begin(), drawn.bytes.end()));
    }
    // An id with no drawing behind it yields empty bytes, which is why the loop asserts that its
    // bytes are not empty.
    EXPECT_TRUE(lumora_art::drawSkylineFile("starrynight/oo_l").bytes.empty());
}

TEST(SkylineArt, MasksAre640By480WithAClearSky) {
    for (const char* name : lumora_art::kSkylineSceneNames) {
        SCOPED_TRACE(name);
        int width = 0, height = 0, components = 0;
        const std::string path = std::string(LUMORA_TEST_MODULE_ROOT) + "/starrynight/Resources/" + name + "_m_a.cmp";
        unsigned char* rgba = saverkit::ftc_read_texture_cmp(path.c_str(), &width, &height, &components);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(width, W);
        EXPECT_EQ(height, H);
        EXPECT_EQ(components, 4);
        int opaque = 0;
        // The texture's rows run from the bottom up, so the top of the picture is row H - 1. The +
        // 3 picks the alpha byte of an RGBA pixel.
        for (int x = 0; x < W; ++x) EXPECT_EQ(rgba[((H - 1) * W + x) * 4 + 3], 0) << x;  // the top row
        for (int i = 0; i < W * H; ++i) opaque += rgba[i * 4 + 3] == 255;
        // More than an eighth of the picture must be solid: 38400 of 640 x 480 pixels.
        EXPECT_GT(opaque, W * H / 8);
        // The reader's buffer belongs to the caller. The checks above are EXPECTs, which don't
        // leave the test, so this line is reached after a mismatch too.
        std::free(rgba);
    }
}

TEST(SkylineArt, WindowsSitOnBuildingsAndLightsAreFewAndDistinctPerCity) {
    std::vector<std::set<int>> windowSets;
    for (int scene = 0; scene < lumora_art::kSkylineScenes; ++scene) {
        SCOPED_TRACE(lumora_art::kSkylineSceneNames[scene]);
        const lumora_art::SkylinePictures p = lumora_art::drawSkyline(scene);
        std::set<int> windows;
        int lights = 0;
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x) {
                // Here rows count from the top, unlike in the mask texture above. The same index
                // serves windows, lights and maskAlpha.
                const int i = row * W + x;
                lights += p.lights[i];
                if (!p.windows[i]) continue;
                // Kept as pixel positions, so that two cities can be compared place by place
                // further down.
                windows.insert(i);
                // Off the buildings only glints on the water, far below the stars.
                if (p.maskAlpha[i] < 200) {
                    // With H = 480 this allows rows 421 to 479, the bottom strip of the picture.
                    ASSERT_GT(row, H - 60) << x << "," << row;
                }
            }
        EXPECT_GT(windows.size(), 2000u);
        EXPECT_LT(windows.size(), 60000u);
        // The last scene is left out because the hill town has no warning lights.
        if (scene < 3) {
            EXPECT_GT(lights, 20);
            EXPECT_LT(lights, starrynight::kMaxRedLights);
        }
        // Comparing with the earlier scenes covers each pair once. A city of 3000 windows may
        // share at most 999 positions with any one before it.
        for (const auto& earlier : windowSets) {
            size_t shared = 0;
            for (int i : windows) shared += earlier.count(i);
            EXPECT_LT(shared, windows.size() / 3);
        }
        windowSets.push_back(std::move(windows));
    }
}

}  // namespace
