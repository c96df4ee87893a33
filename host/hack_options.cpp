#include "hack_options.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "lumora/defaults.h"
#include "lumora/screensaver_view.h"
#include "lumora/sheet.h"

namespace {
std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "Fish H" -> "fish-h": letters and digits, runs of anything else one dash.
std::string wordsOf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

// The option's name: the stored key in lower case, which is a word for most
// settings ("count", "shark"). A single-letter key would read as a flag
// ("-h"), so it takes its label's words instead ("fish-h"). A key that is one
// of the hack's own flags is renamed from its label too (the warp's "sound"
// is "-sound-files", as -sound switches the hack's sound on).
std::string optionName(const Control& c) {
    std::string name = lowerCase(c.key);
    bool taken = name.size() == 1 || name == "help";
    for (const HackFlag& f : hackFlags()) taken = taken || name == f.name;
    if (!taken) return name;
    std::string fromLabel = wordsOf(c.label);
    if (name != "sound" && !fromLabel.empty()) return fromLabel;
    return name + "-files";
}

std::string numberText(double value) {
    return formatFloat(static_cast<float>(value));
}

double defaultNumber(const SettingInfo* info) {
    if (!info || info->kind != SettingKind::Float) return 0;
    return parseFloat(info->defaultValue).value_or(0);
}

bool optionFor(const Control& c, const SettingInfo* info, HackOption* out) {
    HackOption o;
    o.key = c.key;
    o.name = optionName(c);
    o.label = c.label.empty() ? c.key : c.label;
    switch (c.kind()) {
        case ControlKind::Slider:
        case ControlKind::Stepper:
            o.kind = HackOption::Kind::Number;
            o.spinButton = c.kind() == ControlKind::Stepper;
            o.low = c.minValue;
            o.high = c.maxValue;
            o.defaultValue = numberText(std::clamp(defaultNumber(info), c.minValue, c.maxValue));
            break;
        case ControlKind::CheckBox:
            o.kind = HackOption::Kind::Boolean;
            o.low = 0;
            o.high = 1;
            o.defaultValue = defaultNumber(info) != 0 ? "1" : "0";
            break;
        case ControlKind::Popup:
        case ControlKind::Radio:
            o.kind = HackOption::Kind::Choice;
            for (std::size_t i = 0; i < c.items().size(); ++i) {
                // A popup is set by its index, a radio row by its cell's tag.
                const int value =
                    c.kind() == ControlKind::Radio && i < c.tags.size() ? c.tags[i] : static_cast<int>(i);
                o.choices.push_back({value, c.items()[i]});
            }
            o.defaultValue = std::to_string(static_cast<int>(defaultNumber(info)));
            break;
        case ControlKind::TextField:
        case ControlKind::TextView:
        case ControlKind::FontMenu:
            if (info && info->kind == SettingKind::Float) {
                o.kind = HackOption::Kind::Number;
                o.low = c.minValue;
                o.high = c.maxValue;
                o.defaultValue = numberText(defaultNumber(info));
            } else {
                o.kind = HackOption::Kind::Text;
                o.defaultValue = info ? info->defaultValue : "";
            }
            break;
        default:
            return false;
    }
    *out = std::move(o);
    return true;
}

// Controls the dialog cannot offer: lists of files, and buttons that open
// windows of their own.
bool needsOwnWindow(const Control& c) {
    if (c.kind() == ControlKind::FileList) return true;
    return c.kind() == ControlKind::Button && c.action != "closeSheet:" && c.action != "jumpHomepage:" &&
           c.action != "changeSheet:";
}
}  // namespace

const std::vector<HackFlag>& hackFlags() {
    static const std::vector<HackFlag> flags = {
        {"root", nullptr, "draw in the window XSCREENSAVER_WINDOW names, else the root window"},
        {"window-id", "ID", "draw inside this X window (decimal or 0x hexadecimal)"},
        {"window", nullptr, "draw in a window of its own (the default)"},
        {"geometry", "WxH", "the size of that window"},
        {"fps", nullptr, "show the frame rate over the picture"},
        {"sound", nullptr, "play the module's sounds (silent without it)"},
        {"verbose", nullptr, "write the module's log lines to standard error (quiet without it)"},
        {"install", nullptr, "accepted for the daemon; the picture is true colour"},
        {"visual", "VISUAL", "accepted for the daemon; the GL visual is chosen by the hack"},
        {"help", nullptr, "list the options and exit"},
    };
    return flags;
}

bool describeHack(const LoadedModule& module, HackDescription* out, std::string* error) {
    if (!module.descriptor->create) {
        *error = "module " + module.name + " has no view to show yet";
        return false;
    }
    std::unique_ptr<ScreenSaverView> view(module.descriptor->create());
    if (!view || !view->initWithFrame(Rect{0, 0, 800, 600}, false)) {
        *error = "module " + module.name + " could not create its view";
        return false;
    }
    Window* sheet = view->hasConfigureSheet() ? view->configureSheet() : nullptr;
    HackDescription hack;
    hack.module = module.name;
    hack.title = sheet && !sheet->title.empty() ? sheet->title : module.name;
    hack.description = module.descriptor->description;
    std::set<std::string> seen;
    for (const auto& window : view->loadedWindows()) {
        for (const auto& control : window->controls()) {
            hack.settingsElsewhere = hack.settingsElsewhere || needsOwnWindow(*control);
            if (control->key.empty() || !seen.insert(lowerCase(control->key)).second) continue;
            HackOption option;
            if (optionFor(*control, module.setting(control->key), &option)) hack.options.push_back(std::move(option));
        }
    }
    *out = std::move(hack);
    return true;
}

const HackOption* findHackOption(const HackDescription& hack, const std::string& name) {
    for (const HackOption& o : hack.options)
        if (o.name == name) return &o;
    if (name.size() < 2) return nullptr;
    for (const HackOption& o : hack.options)
        if (o.key.size() > 1 && strcasecmp(o.key.c_str(), name.c_str()) == 0) return &o;
    return nullptr;
}
