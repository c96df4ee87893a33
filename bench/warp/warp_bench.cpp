// SPDX-License-Identifier: MIT
// Wall time of one warp frame with the full 15 000 stars at 1920 x 1080 on
// the headless GL driver: plain discs, and textured meteors.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/gl_driver.h>

#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "warp_settings.h"

namespace {

void BM_WarpFrame1920x1080(benchmark::State& state) {
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        std::srand(3);
        std::unique_ptr<ScreenSaverView> made(registeredModule("warp")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
        view.setFrameSize({1920, 1080});
        warp::gStar = 15000;
        warp::gUra = static_cast<float>(state.range(0));
        view.animateOneFrame();
        for (auto _ : state) {
            view.animateOneFrame();
            glFinish();  // count the drawing, not just its submission
        }
    }
    setGLDriver(nullptr);
}

}  // namespace

// Timed over exactly 1000 frames; the argument is "ura": 0 plain, 1 textured.
BENCHMARK(BM_WarpFrame1920x1080)->ArgName("ura")->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMillisecond);
