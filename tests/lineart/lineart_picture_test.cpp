// SPDX-License-Identifier: MIT
#include <cstdint>
#include <vector>

#include "lineart_engine.h"
#include "lineart_fixture.h"
#include "lineart_settings.h"

namespace {
int litPixels(const std::vector<uint8_t>& rgba) {
    int lit = 0;
    for (size_t k = 0; k + 3 < rgba.size(); k += 4) lit += rgba[k] || rgba[k + 1] || rgba[k + 2];
    return lit;
}
}  // namespace

// One rendered frame proves the picture: a figure and its trail on black.
TEST_F(LineArtTest, RenderedFrameShowsTheFigureOnBlack) {
    for (int fill : {0, 1}) {
        SCOPED_TRACE(fill ? "filled" : "outline");
        lineart::gPolygon = static_cast<float>(fill);
        lineart::gShadowLines = 5;
        view.setFrameSize({160, 120});
        for (int k = 0; k < 30; ++k) view.animateOneFrame();
        std::vector<uint8_t> pixels = view.glView()->readPixels();
        ASSERT_EQ(pixels.size(), 160u * 120u * 4u);
        int lit = litPixels(pixels);
        EXPECT_GT(lit, 100);
        EXPECT_LT(lit, 160 * 120 * 9 / 10);
    }
}

// The colour arrays go to GL as red, blue, green: gblue is shown as green and
// ggreen as blue.
TEST_F(LineArtTest, FigureColourShowsBlueEntryAsGreen) {
    view.animateOneFrame();
    lineart::gLines = 4;
    lineart::gPolygon = 1;
    lineart::gShadowLines = 1;
    // A still square strip over the middle of the view.
    const lineart::Position corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    for (int j = 0; j < 4; ++j) {
        lineart::p[j][lineart::kCurrent] = corners[j];
        lineart::v[j] = 0;
    }
    lineart::TransColorR = lineart::TransColorG = lineart::TransColorB = 0;
    lineart::gred[lineart::kCurrent] = 0.2f;
    lineart::gblue[lineart::kCurrent] = 0.6f;
    lineart::ggreen[lineart::kCurrent] = 0.9f;
    view.animateOneFrame();
    std::vector<uint8_t> pixels = view.glView()->readPixels();
    const size_t centre = (24u * 64u + 32u) * 4u;
    ASSERT_GT(pixels.size(), centre + 2);
    EXPECT_NEAR(pixels[centre], 51, 1);
    EXPECT_NEAR(pixels[centre + 1], 153, 1);
    EXPECT_NEAR(pixels[centre + 2], 230, 1);
}
