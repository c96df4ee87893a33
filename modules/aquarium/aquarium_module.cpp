// SPDX-License-Identifier: MIT
// The aquarium plug-in as the host sees it: the tank's view, its fourteen
// settings, the tick trace of its creatures and the editor of its objects.
#include <iterator>

#include "aquarium_view.h"
#include "fish_settings.h"
#include "lumora/module.h"
#include "objects_command.h"
#include "trace_command.h"

namespace {

const SettingInfo kSettings[] = {
    choiceSetting("Screen", "0", 3, SettingControl::Popup, "Picture size", "Full view;70 %;50 %", "-picture-size"),
    switchSetting("A", "1", "Fish A", "-fish-a"),
    switchSetting("B", "1", "Fish B", "-fish-b"),
    switchSetting("C", "1", "Fish C", "-fish-c"),
    switchSetting("D", "1", "Fish D", "-fish-d"),
    switchSetting("E", "1", "Fish E", "-fish-e"),
    switchSetting("F", "1", "Fish F", "-fish-f"),
    switchSetting("G", "1", "Fish G", "-fish-g"),
    switchSetting("H", "1", "Fish H", "-fish-h"),
    switchSetting("X", "1", "Fish X", "-fish-x"),
    switchSetting("SHARK", "1", "Shark", "-shark"),
    switchSetting("MANTA", "1", "Manta", "-manta"),
    // The creature table has 24 places: a larger stored count reads as 24.
    heldInRange(countSetting("Count", "12", 0, 24, SettingControl::Slider, "Creatures", "-count")),
    countSetting("Volume", "128", 0, 256, SettingControl::Slider, "Volume", "-volume"),
};

const ModuleCommand kCommands[] = {
    {"trace", aquarium::kTraceUsage, aquarium::traceCommand},
    {"objects", aquarium::kObjectsUsage, aquarium::objectsCommand},
};

const ModuleDescriptor kDescriptor = moduleWithView<AquariumView>(
    "aquarium",
    "A fish tank of 24 creatures that swim, turn, dive and rise",
    aquarium::kFishPreferenceName, kSettings,
    {.missingKeys = MissingKeyRule::FirstKeyDecides, .commands = kCommands, .commandCount = std::size(kCommands)});

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
