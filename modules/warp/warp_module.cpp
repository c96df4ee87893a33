// SPDX-License-Identifier: MIT
// The warp plug-in: its eight settings with the values they take when never
// stored, the engine's hooks, the sheet's sound list, the soundlist command,
// its engine trace and its registration.
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

#include <lumora/hooked_module.h>
#include <lumora/module_support.h>
#include <lumora/panels.h>
#include <lumora/sheet.h>

#include "sound_file_type.h"
#include "sound_list.h"
#include "sound_list_editing.h"
#include "sound_list_source.h"
#include "soundlist_command.h"
#include "warp_enhanced.h"
#include "warp_flight.h"
#include "warp_settings.h"
#include "warp_trace.h"

namespace {

using namespace warp;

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
const SettingVariable kVariables[] = {numberIn(&gStar), numberIn(&gColor), numberIn(&gSpeed),
                                      numberIn(&gMove), numberIn(&gTurn),  numberIn(&gUra),
                                      numberIn(&gSound), numberIn(&gVolume)};

const ModuleCommand kCommands[] = {
    {"soundlist", kSoundListUsage, soundListCommand},
};

EnhancedFlight enhancedFlight;
// The sheet's sound list shows fileList through this.
SoundListSource listSource;

const EnhancedHooks kEnhanced = {
    EnhancedTick::StepOnly,
    [] {
        enhancedFlight.beforeStep();
        stepFlight();
        enhancedFlight.afterStep();
    },
    [](LookPipeline&, int width, int height) { enhancedFlight.setUp(width, height); },
    [](LookPipeline& pipeline, const DisplayFrame& frame) { enhancedFlight.draw(pipeline, frame); },
    [] { enhancedFlight.release(); },
};

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

void made(Rect, bool isPreview) {
    // The star table holds kMaxStars: a store edited by hand cannot ask for more.
    if (std::isnan(gStar)) gStar = 5000.0f;
    gStar = std::fmin(std::fmax(gStar, 0.0f), static_cast<float>(kMaxStars));
    const bool haveList = loadFileList();
    gPreview = isPreview ? 1 : 0;
    if (!haveList) MODULE_LOG("fileList is NULL\n");
}

// The roll means nothing while the view circles.
void enableRoll(Window* sheet) {
    if (Control* turn = sheet ? sheet->controlForKey("turn") : nullptr) turn->setEnabled(settingInt(gMove) != 2);
}

// The popups' keys and values.
constexpr const char* kChoiceKeys[] = {"color", "move", "turn", "ura"};
float* const kChoiceValues[] = {&gColor, &gMove, &gTurn, &gUra};

void sheetOpened(Window* sheet) {
    // A popup shows its value truncated; one no int holds (a store edited by
    // hand) shows the first choice.
    for (std::size_t i = 0; i < std::size(kChoiceKeys); ++i)
        if (Control* popup = sheet->controlForKey(kChoiceKeys[i])) popup->selectItemAtIndex(settingInt(*kChoiceValues[i]));
    enableRoll(sheet);
    Control* list = sheet->controlNamed("listBox");
    listSource.TView = list;
    listSource.SView = list;
    listSource.reloadData();
}

// Adds files from an open panel; what is added is decided by content, as the
// panel filters by name only.
AfterAction addSounds(Window*, Control*) {
    std::vector<std::string> chosen;
    if (!runOpenPanel(homeDirectory(), soundFileExtensions(), true, &chosen)) return AfterAction::Nothing;
    if (!fileList) {
        beep();
        return AfterAction::Nothing;
    }
    std::vector<std::string> sounds;
    bool refused = false;
    for (const std::string& path : chosen) {
        const std::string full = absoluteSoundPath(path);
        if (storablePath(full) && soundFileTypeOf(full) != SoundFileType::NotSound)
            sounds.push_back(full);
        else
            refused = true;
    }
    appendToSoundList(*fileList, sounds);
    if (refused) beep();
    listSource.reloadData();
    return AfterAction::Nothing;
}

// Moves the selected entry one place; a beep when it cannot move.
template <bool (*move)(std::vector<std::string>&, int), int step>
AfterAction moveSelected(Window*, Control*) {
    const int row = listSource.selectedRow();
    if (!fileList || !move(*fileList, row)) {
        beep();
        return AfterAction::Nothing;
    }
    listSource.reloadData();
    listSource.selectRow(row + step);
    return AfterAction::Nothing;
}

const SheetAction kActions[] = {
    // A new volume applies from the next sound loaded.
    {"changeVolume:",
     [](Window* sheet, Control*) {
         if (Control* volume = sheet ? sheet->controlForKey("volume") : nullptr) gVolume = volume->floatValue();
         return AfterAction::Nothing;
     }},
    {"openDoc:", addSounds},
    {"Up:", moveSelected<moveSoundListEntryUp, -1>},
    {"Down:", moveSelected<moveSoundListEntryDown, 1>},
    {"Delete:",
     [](Window*, Control* sender) {
         listSource.Delete(sender);
         return AfterAction::Nothing;
     }},
};

const HookedModule kWarp = {
    "warp", "A flight through up to 15 000 stars, with meteors, an hourly UFO and the user's own music",
    kPreferenceName, kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = Init_first, .resize = resize, .draw = doRedraw, .interval = nullptr,
     // OK starts the flight again from the settings just stored, and the hour until the next UFO.
     .settingsChanged = Init_first,
     .end =
         [] {
             drawEnd();
             releaseFileList();
         },
     .made = made, .enhanced = &kEnhanced,
     .sheet = {.opening = [] { loadFileList(); }, .opened = sheetOpened, .changed = enableRoll,
               .stored = [] { saveFileList(); }, .closed = releaseFileList, .actions = kActions,
               .actionCount = std::size(kActions)}},
    kDepthPixelFormat, LUMORA_HOMEPAGE,
    {.commands = kCommands, .commandCount = std::size(kCommands), .trace = &kWarpTrace},
};

}  // namespace

LUMORA_MODULE(kWarp)
