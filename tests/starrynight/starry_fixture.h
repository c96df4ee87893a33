// SPDX-License-Identifier: MIT
#pragma once
// A starry night view on a small headless GL surface, with fresh settings, a
// simulated clock (so the engine seeds the same way every run) and the
// module's log captured. The module may be pointed at a scratch copy of its
// Resources to try missing or unusual pictures.

#include <GL/gl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lumora/screensaver_view.h"
#include "lumora/bundle.h"
#include "lumora/clock.h"
#include "lumora/failure.h"
#include "lumora/look.h"
#include "lumora/log.h"
#include "lumora_test.h"
#include "night_city.h"
#include "starry_settings.h"

inline std::string builtModuleFolder() { return std::string(LUMORA_TEST_MODULE_ROOT) + "/starrynight"; }

class StarryTest : public ::testing::Test {
protected:
    Look look_ = Look::Classic;
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        useSimulatedClock(7);
        clearModuleFailure();
        setLogSink([this](std::string_view, std::string_view text) { log.emplace_back(text); });
    }
    void TearDown() override {
        view.reset();
        setLogSink(nullptr);
        useWallClock();
        clearModuleFailure();
        Bundle::registerModuleFolder("starrynight", builtModuleFolder());
    }

    // A fresh view with these settings, sized (which makes its next frame set up).
    void open(float scene, float option, int width = 80, int height = 60) {
        view = makeModuleView("starrynight");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->initWithFrame({0, 0, double(width), double(height)}, false));
        starrynight::gScene = scene;
        starrynight::gOption = option;
        // The engine's own picture: the enhanced look's tests choose it.
        view->setLook(look_);
        view->setFrameSize({double(width), double(height)});
        width_ = width;
        height_ = height;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) view->animateOneFrame();
    }

    // The module now reads its pictures from a scratch copy of its Resources;
    // returns that Resources folder.
    std::string scratchResources() {
        const std::filesystem::path module = std::filesystem::path(dir.path()) / "starrynight";
        std::filesystem::create_directories(module);
        std::filesystem::copy(builtModuleFolder() + "/Resources", module / "Resources",
                              std::filesystem::copy_options::recursive);
        Bundle::registerModuleFolder("starrynight", module.string());
        return (module / "Resources").string();
    }

    // The frame just drawn, RGBA, bottom row first.
    std::vector<uint8_t> pixels() {
        std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    bool logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }

    HeadlessGL gl;
    ScratchSettings settings;
    ScratchDir dir;
    std::vector<std::string> log;
    std::unique_ptr<ScreenSaverView> view;
    int width_ = 0, height_ = 0;
};
