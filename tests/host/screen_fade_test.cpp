// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "screen_fade.h"

// Checks the fade's arithmetic: fadeLevels gives brightness steps that strictly fall to exactly 0
// or rise to exactly 1, and scaledRamp multiplies a 256-entry ramp by such a level.
TEST(ScreenFade, StepsRunAllTheWayWithinHalfASecond) {
    for (bool towardsBlack : {true, false}) {
        const std::vector<double> levels = fadeLevels(towardsBlack);
        ASSERT_GE(levels.size(), 8u) << "a fade of a few steps shows as flicker";
        EXPECT_EQ(levels.back(), towardsBlack ? 0.0 : 1.0);
        for (size_t i = 1; i < levels.size(); ++i)
            EXPECT_TRUE(towardsBlack ? levels[i] < levels[i - 1] : levels[i] > levels[i - 1]);
    }
    EXPECT_LE(ScreenFade::kSeconds, 0.5);
}

TEST(ScreenFade, RampsScaleTowardsBlack) {
    Uint16 original[256], out[256];
    // 255 * 257 is 65535, so this ramp spans the full 16-bit range evenly.
    for (int i = 0; i < 256; ++i) original[i] = static_cast<Uint16>(i * 257);
    scaledRamp(original, 1.0, out);
    EXPECT_EQ(out[255], 65535);
    EXPECT_EQ(out[128], original[128]);
    scaledRamp(original, 0.5, out);
    // Half of 65535 is 32767.5, so the result is rounded up, not cut off.
    EXPECT_EQ(out[255], 32768);
    scaledRamp(original, -0.25, out);  // held at black
    for (Uint16 v : out) EXPECT_EQ(v, 0);
}
