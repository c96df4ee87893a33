// SPDX-License-Identifier: MIT
// What the shower plug-in tells the host: its name, principal class and its
// one setting, with the value it takes when never stored.
#include <lumora/module.h>

#include "shower_settings.h"
#include "shower_view.h"

namespace {

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};

const ModuleDescriptor kDescriptor = moduleWithView<ShowerView>(
    "shower",
    "Four sprays of glowing particles falling inside a cube that the camera circles",
    shower::kPreferenceName, kSettings);

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
