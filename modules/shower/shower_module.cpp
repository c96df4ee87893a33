// What the shower plug-in tells the host: its name, principal class and its
// one setting, with the value it takes when never stored.
#include <lumora/module.h>

#include "shower_settings.h"
#include "shower_view.h"

namespace {

const SettingInfo kSettings[] = {
    {"speed", SettingKind::Float, "0.1"},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "shower",
    "Four sprays of glowing particles falling inside a cube that the camera circles",
    "ShowerView",
    shower::kPreferenceName,
    []() -> ScreenSaverView* { return new ShowerView(); },
    kSettings,
    sizeof(kSettings) / sizeof(kSettings[0]),
    nullptr,
    0,
    nullptr,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
