#include "lumora_test.h"

// The lumora program loads the built plug-in and renders it headless; the same
// seed gives the same picture byte for byte.
TEST(ShowerRender, SameSeedRendersTheSameBytes) {
    ScratchDir dir;
    std::string pictures[2];
    for (int k = 0; k < 2; ++k) {
        std::string out = dir.file("shower" + std::to_string(k) + ".png");
        ProgramResult run =
            runLumora({"render", "shower", "--frames", "200", "--size", "200x150", "--seed", "3", "--out", out});
        ASSERT_EQ(run.status, 0) << run.err;
        pictures[k] = readFile(out);
    }
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]);
}
