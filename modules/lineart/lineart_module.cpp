// SPDX-License-Identifier: MIT
// What the line art plug-in tells the host: its name, principal class and the
// settings it keeps, with the values they take when never stored.
#include <lumora/module.h>

#include "lineart_settings.h"
#include "lineart_view.h"

namespace {

const SettingInfo kSettings[] = {
    numberSetting("lines", "5", 1, 500, SettingControl::Slider, "Lines", "-lines"),
    switchSetting("color", "0", "Fade the shadows", "-fade"),
    numberSetting("speed", "0.2", 0, 0.29f, SettingControl::Slider, "Speed", "-speed"),
    // Without any store the trail is longer than with one that lacks the key.
    numberSetting("shadow", "2", 1, 100, SettingControl::Stepper, "Shadows", "-shadows", "5"),
    switchSetting("polygon", "0", "Fill the figure", "-fill"),
    choiceSetting("colorchange", "0", 2, SettingControl::Radio, "Colour", "Smooth change;Random every frame",
                  "-colour-change"),
};

const ModuleDescriptor kDescriptor = moduleWithView<LineArtView>(
    "lineart",
    "A figure of bouncing corners with a trail of its earlier positions and drifting colours",
    lineart::kPreferenceName, kSettings);

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
