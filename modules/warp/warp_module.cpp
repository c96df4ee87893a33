// SPDX-License-Identifier: MIT
// What the warp plug-in tells the host: its name, principal class, its eight
// settings with the values they take when never stored, the soundlist command
// and its engine trace.
#include <iterator>

#include <lumora/module.h>

#include "soundlist_command.h"
#include "warp_view.h"
#include "warp_settings.h"
#include "warp_trace.h"

namespace {

const SettingInfo kSettings[] = {
    numberSetting("star", "5000", 1, 15000, SettingControl::Slider, "Stars", "-stars"),
    choiceSetting("color", "0", 2, SettingControl::Popup, "Colours", "Faded base colours;Blue ahead, red behind",
                  "-colours"),
    numberSetting("speed", "10", 0, 40, SettingControl::Slider, "Speed", "-speed"),
    choiceSetting("move", "0", 3, SettingControl::Popup, "View", "Forward;Looking back;Circling", "-view"),
    choiceSetting("turn", "0", 3, SettingControl::Popup, "Roll", "One way;No roll;The other way", "-roll"),
    choiceSetting("ura", "0", 2, SettingControl::Popup, "Stars are", "Stars;Meteors, and a UFO every hour",
                  "-meteors"),
    switchSetting("sound", "0", "Play my sound files (full screen only)", "-sound-files"),
    numberSetting("volume", "128", 0, 256, SettingControl::Slider, "Volume", "-volume"),
};

const ModuleCommand kCommands[] = {
    {"soundlist", warp::kSoundListUsage, warp::soundListCommand},
};

const ModuleDescriptor kDescriptor = moduleWithView<WarpView>(
    "warp",
    "A flight through up to 15 000 stars, with meteors, an hourly UFO and the user's own music",
    warp::kPreferenceName, kSettings,
    {.commands = kCommands, .commandCount = std::size(kCommands), .trace = &warp::kWarpTrace});

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
