// SPDX-License-Identifier: MIT
// What the fireworks plug-in tells the host: its name, principal class, the
// settings it keeps with the values they take when never stored, and its
// engine trace.
#include <lumora/module.h>

#include "fireworks_view.h"
#include "hanabi_settings.h"
#include "hanabi_trace.h"

namespace {

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.2", 0, 0.29f, SettingControl::Slider, "Speed", "-speed"),
    // Without any store the harbour starts with a single shell.
    numberSetting("hanabi", "5", 0, 10, SettingControl::Slider, "Shells", "-shells", "1"),
    choiceSetting("view", "0", 3, SettingControl::Popup, "View",
                  "Around the fireworks;Over the harbour;From below the water", "-view"),
};

const ModuleDescriptor kDescriptor = moduleWithView<FireworksView>(
    "fireworks",
    "Firework shells rising and bursting in six patterns over a night harbour",
    fireworks::kPreferenceName, kSettings,
    {.trace = &fireworks::kTrace});

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
