// What the Mandelbrot plug-in tells the host about itself.
#include "mandelbrot_view.h"
#include "lumora/module.h"

namespace {
const SettingInfo kSettings[] = {
    {"Speed", SettingKind::Float, "100"},
    {"Fractal", SettingKind::Float, "0"},
    {"Color", SettingKind::Float, "0"},
    {"Resolution", SettingKind::Float, "1"},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "mandelbrot",
    "An endless zoom tour into the Mandelbrot set, built tile by tile",
    "MandelbrotView",
    "Mandelbrot",
    []() -> ScreenSaverView* { return new MandelbrotView(); },
    kSettings,
    sizeof kSettings / sizeof kSettings[0],
    nullptr,
    0,
    nullptr,
};
}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
