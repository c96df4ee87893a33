// SPDX-License-Identifier: MIT
// Wall time of one line art frame at 1920 x 1080 on the headless GL driver,
// with the default figure and with the largest one the settings allow.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/gl_driver.h>

#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "lineart_settings.h"

namespace {

void BM_LineArtFrame1920x1080(benchmark::State& state) {
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        std::srand(3);
        std::unique_ptr<ScreenSaverView> made(registeredModule("lineart")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
        lineart::gLines = static_cast<float>(state.range(0));
        lineart::gShadowLines = static_cast<float>(state.range(1));
        lineart::gPolygon = static_cast<float>(state.range(2));
        view.setFrameSize({1920, 1080});
        view.animateOneFrame();
        for (auto _ : state) {
            view.animateOneFrame();
            glFinish();  // count the drawing, not just its submission
        }
    }
    setGLDriver(nullptr);
}

}  // namespace

// lines, shadow, polygon. The default figure is timed over exactly 1000
// frames; the largest ones are slow enough to leave the count to the library.
BENCHMARK(BM_LineArtFrame1920x1080)->Args({5, 2, 0})->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineArtFrame1920x1080)
    ->Args({500, 100, 0})
    ->Args({500, 100, 1})
    ->Unit(benchmark::kMillisecond);
