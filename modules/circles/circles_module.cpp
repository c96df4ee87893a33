// What the circles plug-in tells the host about itself.
#include "circles_view.h"
#include "lumora/module.h"

namespace {
const SettingInfo kSettings[] = {{"speed", SettingKind::Float, "0.1"}};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "circles",
    "Coloured discs that drift, grow and pile up on the screen",
    "CirclesView",
    "Lumora_Zuve",
    []() -> ScreenSaverView* { return new CirclesView(); },
    kSettings,
    sizeof kSettings / sizeof kSettings[0],
    nullptr,
    0,
    nullptr,
};
}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
