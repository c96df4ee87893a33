// SPDX-License-Identifier: MIT
// What the starry night plug-in tells the host: its name, principal class,
// settings with the values they take when never stored, and its engine trace.
#include <lumora/module.h>

#include "starrynight_view.h"
#include "starry_settings.h"
#include "starrynight_trace.h"

namespace {

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.03", 0, 0.49f, SettingControl::Slider, "Speed", "-speed"),
    choiceSetting("scene", "0", 4, SettingControl::Popup, "City",
                  "High-rise centre;Harbour front;Riverside bridges;Hillside town", "-city"),
    choiceSetting("option", "0", 3, SettingControl::Popup, "Camera", "Fixed;Swing;Dolly", "-camera"),
};

const ModuleDescriptor kDescriptor = moduleWithView<StarryNightView>(
    "starrynight",
    "A night city whose windows light up a few at a time, with warning lights, stars and shooting stars",
    starrynight::kPreferenceName, kSettings,
    {.trace = &starrynight::kTrace});

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
