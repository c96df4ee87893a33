// SPDX-License-Identifier: MIT
#pragma once
// A message view on a small headless GL surface with fresh settings, the
// engine back in its start state and a fixed random sequence. After the first
// frame the view's GL context stays current, so tests can drive the engine's
// functions directly.

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lumora/screensaver_view.h"
#include "lumora_test.h"
#include "message_engine.h"
#include "message_settings.h"

class MessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        std::srand(3);
        ::srandom(3);
        message::atFirst = 1;
        ASSERT_TRUE(view.initWithFrame({0, 0, 64, 48}, false));
        view.setFrameSize({64, 48});
    }
    // Sets the message and type and runs the view's first frame, which builds
    // the character textures and leaves the context current.
    void start(const std::string& text, float type) {
        message::gMessage = text;
        message::gType = type;
        view.animateOneFrame();
    }
    void runFrames(int frames) {
        for (int k = 0; k < frames; ++k) view.animateOneFrame();
    }

    HeadlessGL gl;
    ScratchSettings settings;
    std::unique_ptr<ScreenSaverView> made_ = makeModuleView("message");
    ScreenSaverView& view = *made_;
};

// The bytes of the texture bound to GL_TEXTURE_2D, RGBA, rows bottom first.
inline std::vector<unsigned char> boundTexels(int size = 128) {
    std::vector<unsigned char> texels(static_cast<size_t>(size * size * 4));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}
