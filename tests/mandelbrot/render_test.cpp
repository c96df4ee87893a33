// SPDX-License-Identifier: MIT
// The lumora program renders the built plug-in headless: 224 frames build the
// whole first mosaic of the pattern the seed picked, the same way every time.
#include <string>

#include "lumora_test.h"

TEST(MandelbrotRender, FirstMosaicIsCompleteOnFrame224) {
    ScratchDir dir;
    std::string pictures[2];
    for (int k = 0; k < 2; ++k) {
        const std::string out = dir.file(std::to_string(k) + ".png");
        ProgramResult run =
            runLumora({"render", "mandelbrot", "--frames", "224", "--size", "320x240", "--seed", "5", "--out", out});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string prefix = "mandelbrot: pattern : ";
        const size_t first = run.err.find(prefix);
        ASSERT_NE(first, std::string::npos) << run.err;
        const size_t dash = run.err.find(" - 0\n", first);
        ASSERT_NE(dash, std::string::npos) << run.err;
        const std::string pattern = run.err.substr(first + prefix.size(), dash - first - prefix.size());
        EXPECT_NE(run.err.find("mandelbrot: pattern : " + pattern + " - 1\n"), std::string::npos)
            << "the first mosaic finishes on the last frame\n"
            << run.err;
        EXPECT_EQ(run.err.find(" - 2\n"), std::string::npos) << run.err;
        pictures[k] = readFile(out);
    }
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]);
}
