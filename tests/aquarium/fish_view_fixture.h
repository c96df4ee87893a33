// SPDX-License-Identifier: MIT
#pragma once
// An aquarium view on a headless GL surface, with no stored settings, no Fish.pref
// and the system log captured.
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "fish_random.h"
#include "lumora/clock.h"
#include "lumora/log.h"
#include "lumora/screensaver_view.h"
#include "lumora_test.h"

class FishViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        setLogSink([this](std::string_view module, std::string_view text) {
            log.push_back(std::string(module) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        view.reset();
        aquarium::fishRandom = ::random;
        setLogSink(nullptr);
        useWallClock();
    }

    // The simulated clock of a headless render, which has the object
    // pictures from its first frame on; without it the view runs as in a
    // window, on the wall clock, decoding them off its thread.
    void headlessClock() { useSimulatedClock(1.0); }

    // Creates and sizes a fresh view.
    ScreenSaverView& open(double width, double height, bool preview = false) {
        view.reset();
        view = makeModuleView("aquarium");
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(view->initWithFrame({0, 0, width, height}, preview));
        view->setFrameSize({width, height});
        return *view;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) view->animateOneFrame();
    }

    HeadlessGL gl;
    ScratchSettings settings;
    std::vector<std::string> log;
    std::unique_ptr<ScreenSaverView> view;
};
