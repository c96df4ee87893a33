// SPDX-License-Identifier: MIT
#pragma once
// A warp view on a small headless GL surface, with fresh settings, a fixed
// random sequence and the simulated clock, so the UFO's hour can be stepped.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <lumora/clock.h>
#include <lumora/defaults.h>
#include <lumora/failure.h>
#include <lumora/look.h>

#include "lumora_test.h"
#include "lumora/screensaver_view.h"
#include "sound_list.h"

class WarpTest : public ::testing::Test {
protected:
    static constexpr double kStartClock = 1000.0;

    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        clearModuleFailure();
        useSimulatedClock(kStartClock);
        std::srand(3);
        view = makeModuleView("warp");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->initWithFrame({0, 0, 64, 48}, false));
        // The flight's own picture: the enhanced look's tests choose it.
        view->setLook(Look::Classic);
        view->setFrameSize({64, 48});
    }
    void TearDown() override {
        view.reset();
        warp::setSoundListPlayer(nullptr);
        useWallClock();
    }
    // Frames at the host's pace: the clock moves on by the view's interval.
    void runFrames(int frames) {
        for (int k = 0; k < frames; ++k) {
            view->animateOneFrame();
            advanceSimulatedClock(view->animationTimeInterval());
        }
    }

    HeadlessGL gl;
    ScratchSettings settings;
    std::unique_ptr<ScreenSaverView> view;
};

// Puts text where the module looks for its sound list, making the folder.
inline void writeSoundListText(const std::string& text) {
    const std::string dir = ScreenSaverDefaults::storeDirectory();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Lumora_Warp_SoundList.plist", std::ios::binary) << text;
}
