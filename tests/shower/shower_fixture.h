// SPDX-License-Identifier: MIT
#pragma once
// A shower view on a small headless GL surface, with fresh settings and a
// fixed random sequence.

#include <cstdlib>

#include "lumora/screensaver_view.h"
#include "lumora_test.h"

class ShowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        std::srand(3);
        ASSERT_TRUE(view.initWithFrame({0, 0, 64, 48}, false));
        // The engine's own drawing, which these tests read.
        view.setLook(Look::Classic);
        view.setFrameSize({64, 48});
    }
    void runFrames(int frames) {
        for (int k = 0; k < frames; ++k) view.animateOneFrame();
    }

    HeadlessGL gl;
    ScratchSettings settings;
    std::unique_ptr<ScreenSaverView> made_ = makeModuleView("shower");
    ScreenSaverView& view = *made_;
};
