// lumora xscreensaver-config MODULE [--out FILE]: the settings dialog
// description XScreenSaver reads for the hack "lumora-MODULE", made from the
// module's own settings sheet: each control becomes the dialog's widget for
// it, passing the value as "-key VALUE", which the hack applies as --set does.
// A value left at its default is not passed, so the hack then runs on what
// the module's store holds.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "command_registry.h"
#include "exit_status.h"
#include "lumora/atomic_file.h"
#include "lumora/defaults.h"
#include "lumora/screensaver_view.h"
#include "lumora/sheet.h"
#include "module_loader.h"
#include "command_line.h"

namespace {
int usage(const std::string& message) { return reportUsage("xscreensaver-config", message); }

std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The value a setting takes when never stored, as a number (0 when it is text).
double defaultNumber(const SettingInfo* info) {
    if (!info || info->kind != SettingKind::Float) return 0;
    return parseFloat(info->defaultValue).value_or(0);
}

// One control as the dialog's XML; empty when the dialog has no widget for it.
std::string widgetFor(const Control& c, const SettingInfo* info) {
    const std::string id = lowerCase(c.key);
    const std::string arg = "-" + id;
    const std::string label = escapeXml(c.label.empty() ? c.key : c.label);
    std::ostringstream xml;
    switch (c.kind()) {
        case ControlKind::Slider:
        case ControlKind::Stepper: {
            const double fallback = std::clamp(defaultNumber(info), c.minValue, c.maxValue);
            xml << "  <number id=\"" << id << "\" type=\"" << (c.kind() == ControlKind::Slider ? "slider" : "spinbutton")
                << "\" arg=\"" << arg << " %\" _label=\"" << label << "\" low=\"" << number(c.minValue) << "\" high=\""
                << number(c.maxValue) << "\" default=\"" << number(fallback) << "\"/>\n";
            break;
        }
        case ControlKind::CheckBox:
            // The box shows the default; the dialog passes the flag only when it differs.
            if (defaultNumber(info) != 0)
                xml << "  <boolean id=\"" << id << "\" _label=\"" << label << "\" arg-unset=\"" << arg << " 0\"/>\n";
            else
                xml << "  <boolean id=\"" << id << "\" _label=\"" << label << "\" arg-set=\"" << arg << " 1\"/>\n";
            break;
        case ControlKind::Popup:
        case ControlKind::Radio: {
            const int chosen = static_cast<int>(defaultNumber(info));
            xml << "  <select id=\"" << id << "\">\n";
            for (std::size_t i = 0; i < c.items().size(); ++i) {
                // A popup is set by its index, a radio row by its cell's tag.
                const int value = c.kind() == ControlKind::Radio && i < c.tags.size() ? c.tags[i] : static_cast<int>(i);
                xml << "    <option id=\"" << id << "-" << value << "\" _label=\"" << escapeXml(c.items()[i]) << "\"";
                if (value != chosen) xml << " arg-set=\"" << arg << " " << value << "\"";
                xml << "/>\n";
            }
            xml << "  </select>\n";
            break;
        }
        case ControlKind::TextField:
        case ControlKind::TextView:
        case ControlKind::FontMenu:
            xml << "  <string id=\"" << id << "\" _label=\"" << label << "\" arg=\"" << arg << " %\"/>\n";
            break;
        default:
            break;
    }
    return xml.str();
}

// Controls the dialog cannot offer: lists of files, and buttons that open
// windows of their own.
bool needsOwnWindow(const Control& c) {
    if (c.kind() == ControlKind::FileList) return true;
    return c.kind() == ControlKind::Button && c.action != "closeSheet:" && c.action != "jumpHomepage:" &&
           c.action != "changeSheet:";
}

int xscreensaverConfigCommand(int argc, char** argv) {
    CommandLine line("xscreensaver-config");
    std::string moduleName;
    std::optional<std::string> outText;
    line.word(&moduleName);
    line.text("--out", &outText, "a file");
    if (int status = line.parse(argc, argv)) return status;
    if (outText && outText->empty()) return line.refuse("--out");
    const std::string out = outText.value_or("");
    if (moduleName.empty()) return usage("which module? (see lumora list)");
    LoadedModule module;
    std::string error;
    if (!loadModule(moduleName, &module, &error)) return usage(error);
    // A module that only offers commands so far is no hack yet: nothing to describe.
    if (!module.descriptor->create) {
        std::fprintf(stderr, "lumora xscreensaver-config: module %s has no view to show yet; nothing written\n",
                     moduleName.c_str());
        return kExitOk;
    }
    std::unique_ptr<ScreenSaverView> view(module.descriptor->create());
    if (!view || !view->initWithFrame(Rect{0, 0, 800, 600}, false))
        return reportFailure("xscreensaver-config", "module " + moduleName + " could not create its view");
    if (view->hasConfigureSheet()) view->configureSheet();

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<screensaver name=\"lumora-" << escapeXml(moduleName) << "\" _label=\"Lumora: " << escapeXml(moduleName)
        << "\">\n";
    xml << "  <command arg=\"-root\"/>\n";
    std::set<std::string> seen;
    bool elsewhere = false;
    for (const auto& window : view->loadedWindows()) {
        for (const auto& control : window->controls()) {
            elsewhere = elsewhere || needsOwnWindow(*control);
            if (control->key.empty() || !seen.insert(lowerCase(control->key)).second) continue;
            xml << widgetFor(*control, module.setting(control->key));
        }
    }
    xml << "  <_description>\n" << escapeXml(module.descriptor->description) << ".\n";
    if (elsewhere)
        xml << "\nSome of this module's settings need a window of their own: set them with \"lumora config "
            << escapeXml(moduleName) << "\".\n";
    xml << "\nA hack started without options runs on the settings stored by \"lumora config\".\n";
    xml << "  </_description>\n</screensaver>\n";
    view.reset();

    const std::string text = xml.str();
    if (out.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
    }
    // Whole or not at all, and never into a FIFO or device (opening one for
    // writing waits for a reader).
    std::string why;
    if (!lumora::writeFileAtomically(out, text, &why))
        return reportFailure("xscreensaver-config", "cannot write " + out + ": " + why);
    return kExitOk;
}
}  // namespace

LUMORA_HOST_COMMAND("xscreensaver-config", "xscreensaver-config MODULE [--out FILE]", xscreensaverConfigCommand);
