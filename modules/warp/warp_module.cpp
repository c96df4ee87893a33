// What the warp plug-in tells the host: its name, principal class, its eight
// settings with the values they take when never stored, the soundlist command
// and its engine trace.
#include <lumora/module.h>

#include "soundlist_command.h"
#include "warp_view.h"
#include "warp_settings.h"
#include "warp_trace.h"

namespace {

const SettingInfo kSettings[] = {
    {"star", SettingKind::Float, "5000"}, {"color", SettingKind::Float, "0"}, {"speed", SettingKind::Float, "10"},
    {"move", SettingKind::Float, "0"},    {"turn", SettingKind::Float, "0"},  {"ura", SettingKind::Float, "0"},
    {"sound", SettingKind::Float, "0"},   {"volume", SettingKind::Float, "128"},
};

const ModuleCommand kCommands[] = {
    {"soundlist", warp::kSoundListUsage, warp::soundListCommand},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "warp",
    "A flight through up to 15 000 stars, with meteors, an hourly UFO and the user's own music",
    "WarpView",
    warp::kPreferenceName,
    []() -> ScreenSaverView* { return new WarpView(); },
    kSettings,
    sizeof(kSettings) / sizeof(kSettings[0]),
    kCommands,
    sizeof(kCommands) / sizeof(kCommands[0]),
    &warp::kWarpTrace,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
