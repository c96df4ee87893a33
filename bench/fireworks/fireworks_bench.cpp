// SPDX-License-Identifier: MIT
// Wall time of one fireworks frame in the harbour view with all ten shells,
// at 1920 x 1080 on the headless GL driver: the water, skyline, reflection and
// stars, and every lit spark twice (itself and its reflection).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/clock.h>
#include <lumora/gl_driver.h>

#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hanabi_engine.h"
#include "hanabi_settings.h"

namespace {

// Sparks lit after the last frame, across all shells.
long litSparks() {
    long lit = 0;
    for (const auto& shell : fireworks::Hanabi) {
        if (shell[0].state != 3) continue;
        for (int i = 1; i < shell[0].sparkCount; ++i) lit += shell[i].life > 0;
    }
    return lit;
}

void BM_HarbourFrameTenShells1920x1080(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    // The engine seeds rand() from the clock: a fixed start draws the same
    // shells in every run, so runs compare.
    useSimulatedClock(4);
    {
        std::unique_ptr<ScreenSaverView> made(registeredModule("fireworks")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
        view.setFrameSize({1920, 1080});
        fireworks::gHanabi = 10;
        fireworks::gView = 1;
        // Past the first waits, so the shells rise and burst throughout.
        for (int i = 0; i < 150; ++i) view.animateOneFrame();
        long sparks = 0;
        for (auto _ : state) {
            view.animateOneFrame();
            glFinish();  // count the drawing, not just its submission
            sparks += litSparks();
        }
        state.counters["lit_sparks_per_frame"] =
            benchmark::Counter(static_cast<double>(sparks) / static_cast<double>(state.iterations()));
    }
    setGLDriver(nullptr);
}

}  // namespace

// Timed over exactly 1000 frames.
BENCHMARK(BM_HarbourFrameTenShells1920x1080)->Iterations(1000)->Unit(benchmark::kMillisecond);
