// SPDX-License-Identifier: MIT
#include "lumora_test.h"

// The lumora program loads the built plug-in and renders it headless; the same
// seed gives the same picture byte for byte.
TEST(ShowerRender, SameSeedRendersTheSameBytes) {
    ScratchDir dir;
    const std::vector<std::string> args = {"shower", "--frames", "200", "--size", "200x150", "--seed", "3"};
    std::string pictures[2] = {renderedPicture(args, dir.file("shower0.png")), renderedPicture(args, dir.file("shower1.png"))};
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]);
}
