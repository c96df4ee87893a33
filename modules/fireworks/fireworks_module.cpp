// What the fireworks plug-in tells the host: its name, principal class, the
// settings it keeps with the values they take when never stored, and its
// engine trace.
#include <lumora/module.h>

#include "fireworks_view.h"
#include "hanabi_settings.h"
#include "hanabi_trace.h"

namespace {

const SettingInfo kSettings[] = {
    {"speed", SettingKind::Float, "0.2"},
    {"hanabi", SettingKind::Float, "5"},
    {"view", SettingKind::Float, "0"},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "fireworks",
    "Firework shells rising and bursting in six patterns over a night harbour",
    "FireworksView",
    fireworks::kPreferenceName,
    []() -> ScreenSaverView* { return new FireworksView(); },
    kSettings,
    sizeof(kSettings) / sizeof(kSettings[0]),
    nullptr,
    0,
    &fireworks::kTrace,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
