// SPDX-License-Identifier: MIT
// The Mandelbrot plug-in: its settings, the hooks that drive the tour and its
// registration. The tour advances only on every (101 - Speed)-th frame, and
// switches to small preview tiles while the view is narrower than 320 points.
#include <iterator>

#include "draw.h"
#include "engine_state.h"
#include "lumora/hooked_module.h"
#include "lumora/module_support.h"
#include "mandelbrot_picture.h"

using namespace mandelbrot;

namespace {
const SettingInfo kSettings[] = {
    countSetting("Speed", "100", 0, 100, SettingControl::Slider, "Speed", "-speed"),
    choiceSetting("Fractal", "0", 2, SettingControl::Popup, "Fractal", "Mandelbrot set;Julia set", "-fractal"),
    choiceSetting("Color", "0", 5, SettingControl::Popup, "Color", "Natural;Red;Green;Blue;Random", "-colour"),
    choiceSetting("Resolution", "1", 5, SettingControl::Popup, "Resolution",
                  "32 x 32;64 x 64;128 x 128;256 x 256;512 x 512", "-resolution"),
};
// The Fractal choice is left as the layout has it when the sheet opens.
const SettingVariable kVariables[] = {numberIn(&gSpeed), numberReadBackOnly(&gFractal), numberIn(&gColor),
                                      numberIn(&gResolution)};

constexpr double kInterval = 0.01;
constexpr double kPreviewWidth = 320;  // narrower views use 32-texel tiles
double viewWidth = 0;                  // the view's width in points, as last given
Picture picture;

// One engine frame: the tour advances every (101 - Speed)-th frame, shown by
// the enhanced picture when given, else drawn as the classic look.
void tourFrame(Picture* enhanced) {
    // Crossing the preview width restarts the tour at the other tile size.
    const bool narrow = viewWidth < kPreviewWidth;
    if (narrow != static_cast<bool>(flgPreview)) {
        End();
        flgPreview = narrow;
        Init();
    }
    ++CountWait;
    if (static_cast<float>(CountWait) > 100 - gSpeed) {
        if (enhanced) {
            enhanced->beginStep(CountWait * kInterval);
            advanceTour(*enhanced);
        } else {
            doRedraw();
        }
        CountWait = 0;
    } else if (enhanced) {
        enhanced->engineFrameWithoutStep(kInterval);
    }
    if (NOWPATTERN != OLDPATTERN || COUNTCHANNEL != OLDCOUNTCHANNEL) {
        MODULE_LOG("pattern : %d - %d", NOWPATTERN, COUNTCHANNEL);
        OLDPATTERN = NOWPATTERN;
        OLDCOUNTCHANNEL = COUNTCHANNEL;
    }
}

const EnhancedHooks kEnhanced = {
    EnhancedTick::StepOnly,
    [] { tourFrame(&picture); },
    [](LookPipeline&, int width, int height) { picture.restart(width, height); },
    [](LookPipeline&, const DisplayFrame& frame) { picture.draw(frame); },
    [] { picture.release(); },
};

const HookedModule kMandelbrot = {
    "mandelbrot", "An endless zoom tour into the Mandelbrot set, built tile by tile", "Mandelbrot",
    kSettings, kVariables, std::size(kSettings), MissingKeyRule::FirstKeyDecides,
    {.setUp = Init, .resize = resize, .draw = [] { tourFrame(nullptr); }, .interval = [] { return kInterval; },
     .settingsChanged = nullptr,
     .end = [] { texturesAllocated = false; },
     // The host's preview flag is not used: the width decides.
     .made = [](Rect frame, bool) { viewWidth = frame.width, flgPreview = frame.width < kPreviewWidth; },
     .sized = [](Size size, double) { viewWidth = size.width; },
     // The tour restarts with the new settings on the next frame.
     .okRestarts = true,
     // The texture names belong to the GL context.
     .releaseGL = End, .enhanced = &kEnhanced},
    kFlatPixelFormat, LUMORA_HOMEPAGE,  // no depth buffer: the tour never needs one
};
}  // namespace

LUMORA_MODULE(kMandelbrot)
