// SPDX-License-Identifier: MIT
#pragma once
// A Mandelbrot view on a headless GL surface with no stored settings, the
// pointer standing still, and the tour's shared state as a fresh process has it.

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine_state.h"
#include "lumora/log.h"
#include "lumora/pointer.h"
#include "lumora/screensaver_view.h"
#include "lumora_test.h"

class MandelbrotViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        setPointerSource(nullptr);
        srandom(11);
        mandelbrot::CountWait = 0;
        mandelbrot::OLDPATTERN = -1;
        mandelbrot::OLDCOUNTCHANNEL = -1;
        mandelbrot::gOLDCOLOR = 0;
        setLogSink([this](std::string_view module, std::string_view text) {
            log.push_back(std::string(module) + ": " + std::string(text));
        });
    }
    void TearDown() override { setLogSink(nullptr); }

    // Creates and sizes the view (a fresh one each call).
    ScreenSaverView& open(double width, double height) {
        view = makeModuleView("mandelbrot");
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(view->initWithFrame({0, 0, width, height}, false));
        // The engine's own tiles and picture, which these tests read.
        view->setLook(Look::Classic);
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
