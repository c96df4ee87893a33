#include <cstdint>
#include <vector>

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
