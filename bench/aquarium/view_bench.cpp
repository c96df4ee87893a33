// SPDX-License-Identifier: MIT
// Wall time of one aquarium frame at 1920 x 1080 on the headless GL driver:
// 24 creatures over the sample tank's sea-floor backdrop, each frame
// stepping the tank, loading the pictures newly shown and drawing them. The
// counter frame_pictures says how many of the 1228 frame pictures are
// installed: without them the creatures are stepped but not drawn.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <lumora/defaults.h>
#include <lumora/gl_driver.h>
#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fish_settings.h"
#include "frame_registry.h"
#include "object_editing.h"

namespace {

// A scratch configuration folder holding the sample tank.
bool prepareSampleTank(std::string* error) {
    char folder[] = "/tmp/lumora-aquarium-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        *error = "no scratch folder";
        return false;
    }
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("LUMORA_MODULE_PATH", LUMORA_BENCH_MODULE_ROOT, 1);
    ScreenSaverDefaults::resetCache();
    aquarium::FishPref pref;
    return aquarium::makeSampleTank(&pref, error) && aquarium::writeFishPref(aquarium::fishPrefPath(), pref, error);
}

void BM_AquariumFrame1920x1080(benchmark::State& state) {
    std::string error;
    if (!prepareSampleTank(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto driver = createHeadlessGLDriver(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    setGLDriver(driver.get());
    {
        ::srandom(3);
        std::unique_ptr<ScreenSaverView> made(registeredModule("aquarium")->create());
        ScreenSaverView& view = *made;
        view.initWithFrame({0, 0, 1920, 1080}, false);
        aquarium::gCount = 24;
        aquarium::gVolume = 0;
        view.setFrameSize({1920, 1080});
        view.animateOneFrame();
        int installed = 0;
        for (const char* path : aquarium::filename) installed += path != nullptr;
        for (auto _ : state) {
            view.animateOneFrame();
            glFinish();  // count the drawing, not just its submission
        }
        state.counters["frame_pictures"] = installed;
    }
    setGLDriver(nullptr);
}

}  // namespace

// Timed over exactly 2000 frames (50 s of the tank at 40 frames a second).
BENCHMARK(BM_AquariumFrame1920x1080)->Iterations(2000)->Unit(benchmark::kMillisecond);
