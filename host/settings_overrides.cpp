#include "settings_overrides.h"

#include <functional>

#include "lumora/defaults.h"
#include "lumora/screensaver_view.h"

namespace {
Control* findControl(ScreenSaverView* view, Window* sheet, const std::string& key) {
    if (Control* c = sheet->controlForKey(key)) return c;
    const auto& windows = view->loadedWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (Control* c = (*it)->controlForKey(key)) return c;
    }
    return nullptr;
}

std::string knownKeys(const LoadedModule& module) {
    std::string keys;
    for (std::size_t i = 0; i < module.descriptor->settingCount; ++i) {
        if (!keys.empty()) keys += ", ";
        keys += module.descriptor->settings[i].key;
    }
    return keys;
}

// Works out how to set one control; the returned step changes nothing until run.
bool planChange(Control* c, const SettingInfo* info, const std::string& key, const std::string& value,
                std::function<void()>* step, std::string* error) {
    auto number = parseFloat(value);
    auto needNumber = [&]() {
        *error = "setting " + key + " needs a number, not \"" + value + "\"";
        return false;
    };
    switch (c->kind()) {
        case ControlKind::Slider:
        case ControlKind::Stepper:
        case ControlKind::CheckBox:
            if (!number) return needNumber();
            *step = [c, v = *number] { c->setFloatValue(v); };
            return true;
        case ControlKind::Popup: {
            int count = static_cast<int>(c->items().size());
            if (number && *number == static_cast<float>(static_cast<int>(*number)) && *number >= 0 &&
                *number < static_cast<float>(count)) {
                *step = [c, i = static_cast<int>(*number)] { c->selectItemAtIndex(i); };
                return true;
            }
            for (int i = 0; i < count; ++i) {
                if (c->items()[static_cast<size_t>(i)] == value) {
                    *step = [c, i] { c->selectItemAtIndex(i); };
                    return true;
                }
            }
            *error = "setting " + key + " takes a number from 0 to " + std::to_string(count - 1) + ", not \"" +
                     value + "\"";
            return false;
        }
        case ControlKind::Radio: {
            if (!number) return needNumber();
            int tag = static_cast<int>(*number);
            for (size_t i = 0; i < c->items().size(); ++i) {
                int cellTag = i < c->tags.size() ? c->tags[i] : static_cast<int>(i);
                if (cellTag == tag && static_cast<float>(tag) == *number) {
                    *step = [c, tag] { c->selectCellWithTag(tag); };
                    return true;
                }
            }
            *error = "setting " + key + " has no choice " + value;
            return false;
        }
        case ControlKind::FontMenu: {
            for (const auto& item : c->items()) {
                if (item == value) {
                    *step = [c, value] { c->selectItemWithTitle(value); };
                    return true;
                }
            }
            *error = "setting " + key + ": no font named \"" + value + "\" is installed";
            return false;
        }
        case ControlKind::TextField:
            if (info && info->kind == SettingKind::Float) {
                if (!number) return needNumber();
                *step = [c, v = *number] { c->setFloatValue(v); };
                return true;
            }
            *step = [c, value] { c->setString(value); };
            return true;
        case ControlKind::TextView:
            *step = [c, value] { c->setString(value); };
            return true;
        default:
            *error = "setting " + key + " cannot be set from the command line";
            return false;
    }
}
}  // namespace

bool applySettingOverrides(ScreenSaverView* view, const LoadedModule& module,
                           const std::vector<SettingOverride>& overrides, std::string* error, bool* missingSheet) {
    if (overrides.empty()) return true;
    Window* sheet = view->hasConfigureSheet() ? view->configureSheet() : nullptr;
    if (!sheet) {
        *error = "module " + module.name + " has no settings sheet to change";
        if (missingSheet) *missingSheet = true;
        return false;
    }
    std::vector<std::pair<Control*, std::function<void()>>> steps;
    for (const auto& o : overrides) {
        Control* c = findControl(view, sheet, o.key);
        if (!c) {
            *error = "unknown setting \"" + o.key + "\" for module " + module.name + " (settings: " +
                     knownKeys(module) + ")";
            return false;
        }
        std::function<void()> step;
        if (!planChange(c, module.setting(o.key), o.key, o.value, &step, error)) return false;
        steps.emplace_back(c, std::move(step));
    }
    for (auto& [control, step] : steps) {
        step();
        control->sendAction();
    }
    return true;
}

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
