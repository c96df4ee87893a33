// The aquarium plug-in as the host sees it: the tank's view, its fourteen
// settings, the tick trace of its creatures and the editor of its objects.
#include "aquarium_view.h"
#include "fish_settings.h"
#include "lumora/module.h"
#include "objects_command.h"
#include "trace_command.h"

namespace {

const SettingInfo kSettings[] = {
    {"Screen", SettingKind::Float, "0"}, {"A", SettingKind::Float, "1"},
    {"B", SettingKind::Float, "1"},      {"C", SettingKind::Float, "1"},
    {"D", SettingKind::Float, "1"},      {"E", SettingKind::Float, "1"},
    {"F", SettingKind::Float, "1"},      {"G", SettingKind::Float, "1"},
    {"H", SettingKind::Float, "1"},      {"X", SettingKind::Float, "1"},
    {"SHARK", SettingKind::Float, "1"},  {"MANTA", SettingKind::Float, "1"},
    {"Count", SettingKind::Float, "12"}, {"Volume", SettingKind::Float, "128"},
};

const ModuleCommand kCommands[] = {
    {"trace", aquarium::kTraceUsage, aquarium::traceCommand},
    {"objects", aquarium::kObjectsUsage, aquarium::objectsCommand},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "aquarium",
    "A fish tank of 24 creatures that swim, turn, dive and rise",
    "AquariumView",
    aquarium::kFishPreferenceName,
    []() -> ScreenSaverView* { return new AquariumView(); },
    kSettings,
    sizeof kSettings / sizeof kSettings[0],
    kCommands,
    sizeof kCommands / sizeof kCommands[0],
    nullptr,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
