// SPDX-License-Identifier: MIT
#include "settings_overrides.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "lumora/defaults.h"
#include "lumora/log.h"
#include "lumora/setting_values.h"
#include "lumora/screensaver_view.h"

namespace {
// The sheet is searched first, then the view's loaded windows from the end of the list to its
// start. When several windows hold a control for the same key, the sheet's wins, and after it the
// one latest in the list. Null means that no window shows the setting.
Control* findControl(ScreenSaverView* view, Window* sheet, const std::string& key) {
    if (Control* c = sheet->controlForKey(key)) return c;
    const auto& windows = view->loadedWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (Control* c = (*it)->controlForKey(key)) return c;
    }
    return nullptr;
}

// Keys stand in table order, for use in error messages: "speed" and "size" give "speed, size", and
// a module without settings gives an empty string.
std::string knownKeys(const LoadedModule& module) {
    std::string keys;
    for (const SettingInfo* s : module.settings()) {
        if (!keys.empty()) keys += ", ";
        keys += s->key;
    }
    return keys;
}

// Works out how to set one control; the returned step changes nothing until run.
bool planChange(Control* c, const SettingInfo& info, const std::string& value, std::function<void()>* step,
                std::string* error) {
    const std::string key = info.key;
    // Text that does not parse as a number counts as 0 here. The cases that set text or a font use
    // value itself, so this fallback does not reach them.
    const float number = parseFloat(value).value_or(0.0f);
    switch (c->kind()) {
        // The step holds the bare control pointer and its own copy of the number, so it can run
        // after this function has returned, but only while the control still exists.
        case ControlKind::Slider:
        case ControlKind::Stepper:
        case ControlKind::CheckBox:
            *step = [c, number] { c->setFloatValue(number); };
            return true;
        // The value is an item index with its fraction cut off: 2.9 picks item 2.
        case ControlKind::Popup:
            *step = [c, i = static_cast<int>(number)] { c->selectItemAtIndex(i); };
            return true;
        case ControlKind::Radio: {
            const int index = static_cast<int>(number);
            // An index outside the items leaves the switch and ends in the error below, with no
            // step planned.
            if (index < 0 || index >= static_cast<int>(c->items().size())) break;
            // The cell is selected by tag, not by position. With tags 10, 20, 30 the value 1
            // selects tag 20; where the tag list is too short for the index, the index itself
            // serves as the tag.
            const int tag = static_cast<std::size_t>(index) < c->tags.size() ? c->tags[static_cast<std::size_t>(index)]
                                                                              : index;
            *step = [c, tag] { c->selectCellWithTag(tag); };
            return true;
        }
        case ControlKind::FontMenu:
            // Any family name is kept; one that is not installed joins the
            // menu so that the sheet shows it, as it shows a stored one.
            *step = [c, value] {
                const auto& items = c->items();
                if (std::find(items.begin(), items.end(), value) == items.end()) c->addItemsWithTitles({value});
                c->selectItemWithTitle(value);
            };
            return true;
        case ControlKind::TextField:
            // A field for a float setting takes the parsed number; any other field falls through
            // and takes the text unchanged, as a text view does.
            if (info.kind == SettingKind::Float) {
                *step = [c, number] { c->setFloatValue(number); };
                return true;
            }
            [[fallthrough]];
        case ControlKind::TextView:
            *step = [c, value] { c->setString(value); };
            return true;
        default:
            break;
    }
    *error = "setting " + key + " cannot be set from the command line";
    return false;
}
}  // namespace

// Works in two passes: the first loop looks up, checks and plans, returning at the first problem,
// and the planned steps run only once every override has one. Two overrides of the same key stay
// separate steps in the given order, so the later one is applied last.
bool applySettingOverrides(ScreenSaverView* view, const LoadedModule& module,
                           const std::vector<SettingOverride>& overrides, std::string* error, bool* missingSheet) {
    if (overrides.empty()) return true;
    Window* sheet = view->hasConfigureSheet() ? view->configureSheet() : nullptr;
    if (!sheet) {
        *error = "module " + module.name + " has no settings sheet to change";
        if (missingSheet) *missingSheet = true;
        return false;
    }
    // Each step is kept with its control because the control's action has to be sent after the
    // step has run.
    std::vector<std::pair<Control*, std::function<void()>>> steps;
    std::vector<std::string> notes;
    for (const auto& o : overrides) {
        const SettingInfo* info = module.setting(o.key);
        if (!info) {
            *error = "unknown setting \"" + o.key + "\" for module " + module.name + " (settings: " +
                     knownKeys(module) + ")";
            return false;
        }
        Control* c = findControl(view, sheet, o.key);
        if (!c) {
            *error = "setting " + o.key + " has no control on the sheet of module " + module.name;
            if (missingSheet) *missingSheet = true;
            return false;
        }
        std::optional<std::string> value = checkSettingValue(*info, o.value, error);
        if (!value) return false;
        if (module.descriptor->reviewSetting) {
            // The step is planned after this call, from value as it stands then. A note is held
            // back until all overrides have passed, so a refused set of overrides logs none.
            const std::string note = module.descriptor->reviewSetting(*info, &*value, false);
            if (!note.empty()) notes.push_back(note);
        }
        std::function<void()> step;
        if (!planChange(c, *info, *value, &step, error)) return false;
        steps.emplace_back(c, std::move(step));
    }
    for (const std::string& note : notes) SysLogLine(module.name, note);
    for (auto& [control, step] : steps) {
        step();
        // Setting the control comes first, so that whatever handles the action finds the new value
        // in it. The action goes out before the next step starts.
        control->sendAction();
    }
    return true;
}

bool checkSettingOverrides(const std::string& moduleName, const std::vector<SettingOverride>& overrides,
                           std::string* error) {
    LoadedModule module;
    std::string loadError;
    // With no overrides the module is not even loaded, since the empty test comes first.
    if (overrides.empty() || !loadModule(moduleName, &module, &loadError)) return true;
    for (const auto& o : overrides) {
        const SettingInfo* info = module.setting(o.key);
        if (!info) {
            *error = "unknown setting \"" + o.key + "\" for module " + module.name + " (settings: " +
                     knownKeys(module) + ")";
            return false;
        }
        // Only the verdict counts here; the checked value is dropped, and applySettingOverrides
        // works it out again.
        if (!checkSettingValue(*info, o.value, error)) return false;
    }
    return true;
}

// Searches the windows from the last to the first. A matching control whose sendAction() returns
// false does not end the search; the next match is tried, and the error is given when none
// succeeds.
bool pressSheetOK(ScreenSaverView* view, std::string* error) {
    const auto& windows = view->loadedWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        for (const auto& c : (*it)->controls()) {
            if (c->action == "closeSheet:") {
                if (c->sendAction()) return true;
            }
        }
    }
    *error = "module " + view->moduleName() + " has no OK button on its sheet";
    return false;
}
