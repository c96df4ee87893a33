// What the circles plug-in tells the host about itself.
#include "circles_view.h"
#include "lumora/module.h"

namespace {
const SettingInfo kSettings[] = {
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "circles",
    "Coloured discs that drift, grow and pile up on the screen",
    "Lumora_Zuve",
    []() -> ScreenSaverView* { return new CirclesView(); },
    kSettings,
    sizeof kSettings / sizeof kSettings[0],
    MissingKeyRule::EachKeyItsDefault,
    nullptr,
    nullptr,
    0,
    nullptr,
};
}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
