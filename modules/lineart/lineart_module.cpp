// What the line art plug-in tells the host: its name, principal class and the
// settings it keeps, with the values they take when never stored.
#include <lumora/module.h>

#include "lineart_settings.h"
#include "lineart_view.h"

namespace {

const SettingInfo kSettings[] = {
    {"lines", SettingKind::Float, "5"},
    {"color", SettingKind::Float, "0"},
    {"speed", SettingKind::Float, "0.2"},
    {"shadow", SettingKind::Float, "2", "5"},
    {"polygon", SettingKind::Float, "0"},
    {"colorchange", SettingKind::Float, "0"},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "lineart",
    "A figure of bouncing corners with a trail of its earlier positions and drifting colours",
    "LineArtView",
    lineart::kPreferenceName,
    []() -> ScreenSaverView* { return new LineArtView(); },
    kSettings,
    sizeof(kSettings) / sizeof(kSettings[0]),
    nullptr,
    0,
    nullptr,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
