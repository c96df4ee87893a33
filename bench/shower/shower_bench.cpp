// SPDX-License-Identifier: MIT
// Wall time of one shower frame (400 particle spheres) at 1920 x 1080 on the
// headless GL driver.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/gl_driver.h>

#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

void BM_ShowerFrame1920x1080(benchmark::State& state) {
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        std::srand(3);
        std::unique_ptr<ScreenSaverView> made(registeredModule("shower")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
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

// Timed over exactly 1000 frames.
BENCHMARK(BM_ShowerFrame1920x1080)->Iterations(1000)->Unit(benchmark::kMillisecond);
