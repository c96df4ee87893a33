// SPDX-License-Identifier: MIT
// What the circles plug-in tells the host about itself.
#include "circles_view.h"
#include "lumora/module.h"

namespace {
const SettingInfo kSettings[] = {
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};

const ModuleDescriptor kDescriptor = moduleWithView<CirclesView>(
    "circles",
    "Coloured discs that drift, grow and pile up on the screen",
    "Lumora_Zuve", kSettings);
}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
