// SPDX-License-Identifier: MIT
// The message module with a 200-character message on the headless GL driver:
// the time to build its 200 character textures, and the wall time of one
// frame of each motion at 1920 x 1080.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/gl_driver.h>

#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "message_settings.h"
#include "word_textures.h"

namespace {

// 200 characters: Japanese, Latin letters and digits, as a long message mixes them.
std::string twoHundredCharacters() {
    const std::string pieces[] = {"メッセージを設定してください。", "Hello, world! ", "0123456789"};
    std::string text;
    size_t count = 0;
    for (int k = 0; count < 200; ++k) {
        const std::string& piece = pieces[k % 3];
        for (size_t i = 0; i < piece.size() && count < 200;) {
            size_t length = 1;
            unsigned char lead = static_cast<unsigned char>(piece[i]);
            if (lead >= 0xF0) length = 4; else if (lead >= 0xE0) length = 3; else if (lead >= 0xC0) length = 2;
            text += piece.substr(i, length);
            i += length;
            ++count;
        }
    }
    return text;
}

// Runs body with a 1920 x 1080 message view whose first frame has been drawn.
template <typename Body>
void withView(benchmark::State& state, float type, Body body) {
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        std::srand(3);
        ::srandom(3);
        std::unique_ptr<ScreenSaverView> made(registeredModule("message")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
        message::gMessage = twoHundredCharacters();
        message::gType = type;
        view.setFrameSize({1920, 1080});
        view.animateOneFrame();
        body(view);
    }
    setGLDriver(nullptr);
}

void BM_BuildTwoHundredTextures(benchmark::State& state) {
    withView(state, 1.0f, [&](ScreenSaverView&) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(message::CreateWordsTexture(message::gMessage));
            glFinish();
        }
    });
}

void BM_Frame1920x1080(benchmark::State& state) {
    withView(state, static_cast<float>(state.range(0)), [&](ScreenSaverView& view) {
        for (auto _ : state) {
            view.animateOneFrame();
            glFinish();  // count the drawing, not just its submission
        }
    });
}

}  // namespace

BENCHMARK(BM_BuildTwoHundredTextures)->Iterations(20)->Unit(benchmark::kMillisecond);
// Argument: the motion type, 1 to 5. Timed over exactly 300 frames each.
BENCHMARK(BM_Frame1920x1080)->DenseRange(1, 5)->Iterations(300)->Unit(benchmark::kMillisecond);
