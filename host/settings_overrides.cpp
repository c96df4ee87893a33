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
    for (const SettingInfo* s : module.settings()) {
        if (!keys.empty()) keys += ", ";
        keys += s->key;
    }
    return keys;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF. Text settings are shown and
// stored as UTF-8, so other bytes are refused where they come in.
bool isValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t need;
        if (lead < 0x80) {
            need = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            need = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            need = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            need = 3;
        } else {
            return false;
        }
        if (i + need >= text.size()) return false;
        unsigned long cp = need == 0 ? lead : need == 1 ? lead & 0x1Fu : need == 2 ? lead & 0x0Fu : lead & 0x07u;
        for (size_t k = 1; k <= need; ++k) {
            unsigned char b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        static const unsigned long kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[need] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += need + 1;
    }
    return true;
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
            [[fallthrough]];
        case ControlKind::TextView:
            if (!isValidUtf8(value)) {
                *error = "setting " + key + " needs text in UTF-8; the value given is not valid UTF-8";
                return false;
            }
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
