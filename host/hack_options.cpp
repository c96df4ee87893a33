// SPDX-License-Identifier: MIT
#include "hack_options.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "lumora/defaults.h"
#include "lumora/screensaver_view.h"
#include "lumora/sheet.h"

namespace {
// Turns a module's settings table into the options its hack takes, and finds one of them by name.
// describeHack creates a view to read the sheet's title and controls, then hands each row of
// module.settings() to optionFor, which derives kind, range and default text from the row's
// control. Both fill *out only when they succeed, so a caller never sees a half-built result.
// findHackOption searches the finished list.
std::string numberText(double value) { return formatFloat(static_cast<float>(value)); }

// The option of one row of the module's settings table; false for a row the
// hack offers no option for.
bool optionFor(const SettingInfo& info, HackOption* out) {
    // A row needs a dash and at least one character after it: "-count" passes, while null, "",
    // "count" and "-" give no option.
    if (!info.option || info.option[0] != '-' || !info.option[1]) return false;
    HackOption o;
    o.key = info.key;
    o.name = info.option + 1;
    o.label = info.label && *info.label ? info.label : info.key;
    o.low = info.minValue;
    o.high = info.maxValue;
    // Only Float rows have a numeric default. Text that does not parse counts as 0, as does any
    // other kind of row, so a check box on such a row starts as "0".
    const double fallback = info.kind == SettingKind::Float ? parseFloat(info.defaultValue).value_or(0) : 0;
    switch (info.control) {
        case SettingControl::Slider:
        case SettingControl::Stepper:
            o.kind = HackOption::Kind::Number;
            o.spinButton = info.control == SettingControl::Stepper;
            // The default is pulled into the slider's range: with 1 to 10, a default of 12 becomes
            // 10. std::clamp requires low not to exceed high, so the table's limits must be in
            // order.
            o.defaultValue = numberText(std::clamp(fallback, o.low, o.high));
            break;
        case SettingControl::CheckBox:
            o.kind = HackOption::Kind::Boolean;
            o.defaultValue = fallback != 0 ? "1" : "0";
            break;
        case SettingControl::Popup:
        case SettingControl::Radio: {
            o.kind = HackOption::Kind::Choice;
            const std::string choices = info.choices ? info.choices : "";
            std::size_t start = 0;
            // Splits at semicolons, numbering from 0: "Low;High" gives 0 "Low" and 1 "High". The
            // <= lets through an empty piece after a trailing semicolon, and gives an empty list
            // one choice with an empty label. The last piece moves start past the size, which ends
            // the loop.
            for (int index = 0; start <= choices.size(); ++index) {
                std::size_t end = choices.find(';', start);
                if (end == std::string::npos) end = choices.size();
                o.choices.push_back({index, choices.substr(start, end - start)});
                start = end + 1;
            }
            o.defaultValue = std::to_string(static_cast<int>(fallback));
            break;
        }
        case SettingControl::TextField:
        case SettingControl::TextView:
        case SettingControl::FontMenu:
            // A typed number keeps its default unclamped, unlike a slider's.
            if (info.kind == SettingKind::Float) {
                o.kind = HackOption::Kind::Number;
                o.defaultValue = numberText(fallback);
            } else {
                o.kind = HackOption::Kind::Text;
                o.defaultValue = info.defaultValue ? info.defaultValue : "";
            }
            break;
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
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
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
    // The view is destroyed on every return, so whatever the description needs is copied out of it
    // before then.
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
    for (const auto& window : view->loadedWindows())
        for (const auto& control : window->controls())
            hack.settingsElsewhere = hack.settingsElsewhere || needsOwnWindow(*control);
    // Options keep the table's order, the module's own rows before the platform's; rows without an
    // option are left out.
    for (const SettingInfo* info : module.settings()) {
        HackOption option;
        if (optionFor(*info, &option)) hack.options.push_back(std::move(option));
    }
    *out = std::move(hack);
    return true;
}

const HackOption* findHackOption(const HackDescription& hack, const std::string& name) {
    for (const HackOption& o : hack.options)
        if (o.name == name) return &o;
    // Keys are tried only after every name has failed, so an exact name wins even over an earlier
    // option whose key matches. The pointer returned leads into hack.options and lasts only while
    // that list is unchanged.
    for (const HackOption& o : hack.options)
        if (strcasecmp(o.key.c_str(), name.c_str()) == 0) return &o;
    return nullptr;
}
