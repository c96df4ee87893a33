// What the starry night plug-in tells the host: its name, principal class,
// settings with the values they take when never stored, and its engine trace.
#include <lumora/module.h>

#include "starrynight_view.h"
#include "starry_settings.h"
#include "starrynight_trace.h"

namespace {

const SettingInfo kSettings[] = {
    {"speed", SettingKind::Float, "0.03"},
    {"scene", SettingKind::Float, "0"},
    {"option", SettingKind::Float, "0"},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "starrynight",
    "A night city whose windows light up a few at a time, with warning lights, stars and shooting stars",
    "StarryNightView",
    starrynight::kPreferenceName,
    []() -> ScreenSaverView* { return new StarryNightView(); },
    kSettings,
    sizeof(kSettings) / sizeof(kSettings[0]),
    nullptr,
    0,
    &starrynight::kTrace,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
