// SPDX-License-Identifier: MIT
// Wall time of one night city frame at 1920 x 1080 on the headless GL driver,
// with all 15 000 window slots lit and the swinging camera, so every window
// and warning light is drawn at three depths.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/gl_driver.h>

#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "night_city.h"
#include "starry_settings.h"

namespace {

void BM_StarryNightSwing15000Windows1920x1080(benchmark::State& state) {
    setenv("LUMORA_MODULE_PATH", LUMORA_BENCH_MODULE_ROOT, 0);
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        std::unique_ptr<ScreenSaverView> made(registeredModule("starrynight")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
        starrynight::gScene = 0;
        starrynight::gOption = 1;
        view.setFrameSize({1920, 1080});
        // 600 frames light every slot.
        for (int frame = 0; frame < 600; ++frame) view.animateOneFrame();
        if (starrynight::maxDrawCount != starrynight::kMaxDraw || starrynight::zVolume != 3) {
            state.SkipWithError("the scene did not light 15 000 windows at three depths");
        } else {
            for (auto _ : state) {
                view.animateOneFrame();
                glFinish();  // count the drawing, not just its submission
            }
        }
        state.counters["windows"] = starrynight::maxDrawCount;
    }
    setGLDriver(nullptr);
}

}  // namespace

// Timed over exactly 200 frames.
BENCHMARK(BM_StarryNightSwing15000Windows1920x1080)->Iterations(200)->Unit(benchmark::kMillisecond);
