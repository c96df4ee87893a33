// SPDX-License-Identifier: MIT
// What the Mandelbrot plug-in tells the host about itself.
#include "mandelbrot_view.h"
#include "lumora/module.h"

namespace {
const SettingInfo kSettings[] = {
    countSetting("Speed", "100", 0, 100, SettingControl::Slider, "Speed", "-speed"),
    choiceSetting("Fractal", "0", 2, SettingControl::Popup, "Fractal", "Mandelbrot set;Julia set", "-fractal"),
    choiceSetting("Color", "0", 5, SettingControl::Popup, "Color", "Natural;Red;Green;Blue;Random", "-colour"),
    choiceSetting("Resolution", "1", 5, SettingControl::Popup, "Resolution",
                  "32 x 32;64 x 64;128 x 128;256 x 256;512 x 512", "-resolution"),
};

const ModuleDescriptor kDescriptor = moduleWithView<MandelbrotView>(
    "mandelbrot",
    "An endless zoom tour into the Mandelbrot set, built tile by tile",
    "Mandelbrot", kSettings,
    {.missingKeys = MissingKeyRule::FirstKeyDecides});
}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
