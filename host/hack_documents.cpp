// SPDX-License-Identifier: MIT
#include "hack_documents.h"

#include <dirent.h>

#include <cstdio>
#include <sstream>

#include "lumora/bundle.h"
#include "roff_text.h"

namespace {
// Escapes the four characters that could end an XML attribute or start a tag or entity, so the
// result fits both a double-quoted attribute and element text. Single quotes pass unchanged, so
// attributes filled from here must keep their double quotes. Going through the text once,
// character by character, keeps the ampersands it adds from being escaped again.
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
    // The cast to unsigned char matters: std::tolower is undefined for a negative char, which any
    // byte above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The words at a slider's two ends.
std::pair<std::string, std::string> endLabels(const HackOption& o) {
    // Key and label are searched together in lower case, so either one can mark a slider. Speed is
    // tested first and wins if both words occur; otherwise the ends show the range itself, where
    // %g prints 24.0 as "24" and 0.5 as "0.5".
    const std::string what = lowerCase(o.key + " " + o.label);
    if (what.find("speed") != std::string::npos) return {"Slow", "Fast"};
    if (what.find("volume") != std::string::npos) return {"Silent", "Loud"};
    char low[32], high[32];
    std::snprintf(low, sizeof low, "%g", o.low);
    std::snprintf(high, sizeof high, "%g", o.high);
    return {low, high};
}

// The option's value as the dialog passes it: "-count %".
std::string argOf(const HackOption& o) { return "-" + o.name; }

// A setting that plays sounds (the warp's "play my sound files") needs the
// hack's sound on as well.
std::string soundPrefix(const HackOption& o) { return lowerCase(o.key) == "sound" ? "-sound " : ""; }

// Returns the dialog element for one option, each line starting with the given indent. The id is
// in lower case, but the argument keeps the option's own spelling, as that is what the hack is
// given. For a number "count" from 0 to 24, the argument is "-count %", and XScreenSaver puts the
// chosen value in place of the percent sign.
std::string widgetFor(const HackOption& o, const std::string& indent) {
    std::ostringstream xml;
    const std::string id = lowerCase(o.name);
    const std::string label = escapeXml(o.label);
    switch (o.kind) {
        case HackOption::Kind::Number: {
            auto [low, high] = endLabels(o);
            xml << indent << "<number id=\"" << id << "\" type=\"" << (o.spinButton ? "spinbutton" : "slider")
                << "\" arg=\"" << argOf(o) << " %\" _label=\"" << label << "\"";
            // Only a slider has ends to name; a spin button shows its value as a number.
            if (!o.spinButton) xml << " _low-label=\"" << escapeXml(low) << "\" _high-label=\"" << escapeXml(high) << "\"";
            char range[96];
            std::snprintf(range, sizeof range, " low=\"%g\" high=\"%g\"", o.low, o.high);
            xml << range << " default=\"" << o.defaultValue << "\"/>\n";
            break;
        }
        case HackOption::Kind::Boolean:
            // The box shows the default; the dialog passes the option only when it differs.
            if (o.defaultValue != "0")
                xml << indent << "<boolean id=\"" << id << "\" _label=\"" << label << "\" arg-unset=\"" << argOf(o)
                    << " 0\"/>\n";
            else
                xml << indent << "<boolean id=\"" << id << "\" _label=\"" << label << "\" arg-set=\"" << soundPrefix(o)
                    << argOf(o) << " 1\"/>\n";
            break;
        case HackOption::Kind::Choice:
            xml << indent << "<select id=\"" << id << "\">\n";
            for (const HackOption::Choice& c : o.choices) {
                // Each item carries its caption, as a pop-up shows no label of its own.
                xml << indent << "  <option id=\"" << id << "-" << c.value << "\" _label=\""
                    << escapeXml(o.label + ": " + c.label) << "\"";
                // The item equal to the default passes no argument, which is how the dialog knows
                // it as the initial choice. With values 0, 1 and 2 and default "1", only 0 and 2
                // get one. The comparison is textual, so the default must be written as
                // std::to_string writes the number.
                if (std::to_string(c.value) != o.defaultValue) xml << " arg-set=\"" << argOf(o) << " " << c.value << "\"";
                xml << "/>\n";
            }
            xml << indent << "</select>\n";
            break;
        case HackOption::Kind::Text:
            xml << indent << "<string id=\"" << id << "\" _label=\"" << label << "\" arg=\"" << argOf(o) << " %\"/>\n";
            break;
    }
    return xml.str();
}

std::string valueHint(const HackOption& o) {
    switch (o.kind) {
        case HackOption::Kind::Number: return "N";
        case HackOption::Kind::Boolean: return "0|1";
        case HackOption::Kind::Choice: return "N";
        case HackOption::Kind::Text: return "TEXT";
    }
    // Reached only if the kind is none of the enumerators above.
    return "VALUE";
}

// What an option sets and takes, one line: "Creatures, 0 to 24 (default 12)".
std::string optionSummary(const HackOption& o) {
    std::string text = o.label;
    char range[96];
    switch (o.kind) {
        case HackOption::Kind::Number:
            std::snprintf(range, sizeof range, ", %g to %g", o.low, o.high);
            text += range;
            break;
        case HackOption::Kind::Boolean:
            text += ", 1 on, 0 off";
            break;
        case HackOption::Kind::Choice:
            text += ":";
            // The first choice follows the colon after a space, later ones after a comma, as in
            // "Shape: 0 Round, 1 Square (default 0)".
            for (std::size_t i = 0; i < o.choices.size(); ++i)
                text += (i ? ", " : " ") + std::to_string(o.choices[i].value) + " " + o.choices[i].label;
            break;
        case HackOption::Kind::Text:
            break;
    }
    return text + " (default " + (o.defaultValue.empty() ? "empty" : o.defaultValue) + ")";
}

// A flag without an argument has a null pointer there, so it is tested before a string is made
// from it.
std::string flagUsage(const HackFlag& f) { return std::string("-") + f.name + (f.argument ? std::string(" ") + f.argument : ""); }

// The manual page puts the module's name in place of the word MODULE, so that word must stay in
// this text: without it the find fails and the replace throws.
const char* kSettingsElsewhere =
    "Settings that need a window of their own (lists of files, the objects in the picture) are set with "
    "\"lumora config MODULE\" and read from their own files.";
const char* kOneSourceOfTruth =
    "A setting not given takes the module's default, not the value \"lumora config\" stored; "
    "\"lumora xscreensaver-install\" writes the stored values into the hack's line as options.";
}  // namespace

// hackModuleName strips the same prefix from the program's name to find the module, so the two
// must change together.
std::string hackProgramName(const std::string& module) { return "lumora-" + module; }
std::string hackListName(const HackDescription& hack) { return "Lumora: " + hack.title; }

// An option with the key "sound" or "volume" settles it without touching the disk. Otherwise the
// module's resource folder is searched for sound files, by name only and not in its subfolders.
bool hackHasSound(const HackDescription& hack) {
    for (const HackOption& o : hack.options) {
        const std::string key = lowerCase(o.key);
        if (key == "sound" || key == "volume") return true;
    }
    const std::string folder = Bundle::named(hack.module).resourcePath();
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened counts as having no sounds.
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        const std::string name = lowerCase(entry->d_name);
        for (const char* ext : {".mp3", ".aiff", ".wav"}) {
            const std::size_t n = std::char_traits<char>::length(ext);
            // The length test comes first so that the subtraction cannot wrap below zero. It also
            // leaves out a file named just ".wav", while "Ping.WAV" counts because the name is
            // already in lower case.
            found = found || (name.size() > n && name.compare(name.size() - n, n, ext) == 0);
        }
    }
    closedir(dir);
    return found;
}

std::string hackHelpText(const HackDescription& hack) {
    std::ostringstream text;
    // The full stop is added here, as in the other documents, so a description must not end with
    // one.
    text << "usage: " << hackProgramName(hack.module) << " [OPTION...]\n\n"
         << hackListName(hack) << " - " << hack.description << ".\n\nSettings:\n";
    for (const HackOption& o : hack.options) {
        std::string usage = "-" + o.name + " " + valueHint(o);
        // Summaries start 20 characters after the indent: "-count N" is 8 long and gets 12 spaces.
        // A usage of 20 or more gets a single space, so the two never run together.
        text << "  " << usage << std::string(usage.size() < 20 ? 20 - usage.size() : 1, ' ') << optionSummary(o)
             << "\n";
    }
    text << "\nOptions:\n";
    for (const HackFlag& f : hackFlags()) {
        std::string usage = flagUsage(f);
        text << "  " << usage << std::string(usage.size() < 20 ? 20 - usage.size() : 1, ' ') << f.help << "\n";
    }
    // The same statement as kOneSourceOfTruth, broken here for a terminal; a change to one belongs
    // in the other.
    text << "\nA setting not given takes the module's default, not the value \"lumora config\" stored;\n"
            "\"lumora xscreensaver-install\" writes the stored values into the hack's line as options.\n";
    if (hack.settingsElsewhere)
        text << "Settings that need a window of their own are set with \"lumora config " << hack.module
             << "\" and read from their own files.\n";
    return text.str();
}

std::string hackDialogXml(const HackDescription& hack) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";
    xml << "<screensaver name=\"" << hackProgramName(hack.module) << "\" _label=\"" << escapeXml(hackListName(hack))
        << "\" gl=\"yes\">\n\n";
    xml << "  <command arg=\"-root\"/>\n\n";
    // Numbers and text in two columns, then the boxes and the pop-ups in rows,
    // so that even the largest dialog fits a 1280 x 720 screen.
    std::vector<const HackOption*> values, boxes, choices;
    for (const HackOption& o : hack.options) {
        if (o.kind == HackOption::Kind::Boolean) boxes.push_back(&o);
        else if (o.kind == HackOption::Kind::Choice) choices.push_back(&o);
        else values.push_back(&o);
    }
    if (!values.empty()) {
        // Rounded up, so the first column takes the odd one: five values split into three and two.
        const std::size_t half = (values.size() + 1) / 2;
        xml << "  <hgroup>\n";
        for (std::size_t column = 0; column < 2; ++column) {
            const std::size_t from = column * half, to = std::min(values.size(), from + half);
            // A single value fills the first column alone, and stopping here avoids an empty
            // second group.
            if (from >= to) break;
            xml << "    <vgroup>\n";
            for (std::size_t i = from; i < to; ++i) xml << widgetFor(*values[i], "      ");
            xml << "    </vgroup>\n";
        }
        xml << "  </hgroup>\n\n";
    }
    // Writes the widgets in rows of at most perRow, which must not be zero or the loop would not
    // advance. Five boxes at four per row give a row of four and a row of one; an empty list
    // writes nothing.
    auto rows = [&](const std::vector<const HackOption*>& widgets, std::size_t perRow) {
        for (std::size_t i = 0; i < widgets.size(); i += perRow) {
            xml << "  <hgroup>\n";
            for (std::size_t j = i; j < std::min(widgets.size(), i + perRow); ++j) xml << widgetFor(*widgets[j], "    ");
            xml << "  </hgroup>\n";
        }
    };
    rows(choices, 2);
    rows(boxes, 4);
    xml << "\n  <hgroup>\n";
    // runAsHack silences the hack unless it is given -sound, so this box is what lets a person
    // hear it.
    if (hackHasSound(hack)) xml << "    <boolean id=\"sound\" _label=\"Play sounds\" arg-set=\"-sound\"/>\n";
    xml << "    <boolean id=\"showfps\" _label=\"Show frame rate\" arg-set=\"-fps\"/>\n";
    xml << "  </hgroup>\n\n";
    xml << "  <_description>\n" << escapeXml(hack.description) << ".\n\nWritten by the Lumora developers; 2026.\n"
        << "  </_description>\n</screensaver>\n";
    return xml.str();
}

// Names and descriptions go through roffText before they enter the page, while the fixed text
// carries its own roff escapes, such as the backslash before a dash. Each request has to begin a
// line, so the text before it must end with a newline.
std::string hackManualPage(const HackDescription& hack) {
    const std::string program = hackProgramName(hack.module);
    std::string upper = program;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::ostringstream man;
    man << ".TH " << roffText(upper) << " 6 \"" << LUMORA_RELEASE_DATE << "\" \"Lumora " << LUMORA_VERSION
        << "\" \"XScreenSaver\"\n";
    man << ".SH NAME\n" << roffText(program) << " \\- " << roffText(hackListName(hack)) << ", a screen saver\n";
    man << ".SH SYNOPSIS\n.B " << roffText(program) << "\n[\\fIOPTION\\fR...]\n";
    man << ".SH DESCRIPTION\n" << roffText(hack.description) << ".\n.PP\n"
        << roffText(program) << " is an XScreenSaver hack: the daemon starts it with \\-root, and its settings "
        << "dialog passes the options below. " << roffText(kOneSourceOfTruth) << "\n";
    if (hack.settingsElsewhere) {
        std::string elsewhere = kSettingsElsewhere;
        // Works on a copy, since the constant is shared; 6 is the length of "MODULE".
        elsewhere.replace(elsewhere.find("MODULE"), 6, hack.module);
        man << ".PP\n" << roffText(elsewhere) << "\n";
    }
    man << ".SH SETTINGS\n";
    for (const HackOption& o : hack.options)
        man << ".TP\n.B \\-" << roffText(o.name) << " \\fI" << valueHint(o) << "\\fR\n" << roffText(optionSummary(o)) << ".\n";
    man << ".SH OPTIONS\n";
    for (const HackFlag& f : hackFlags()) {
        man << ".TP\n.B \\-" << roffText(f.name);
        // A flag that takes no argument has a null pointer here and shows its name alone.
        if (f.argument) man << " \\fI" << f.argument << "\\fR";
        man << "\n" << roffText(f.help) << ".\n";
    }
    man << ".SH ENVIRONMENT\n.TP\n.B XSCREENSAVER_WINDOW\nThe window \\-root draws in.\n";
    man << ".SH SEE ALSO\n.BR lumora (1),\n.BR xscreensaver (1)\n";
    man << ".SH AUTHOR\nThe Lumora developers.\n";
    return man.str();
}

// The same path goes into Exec, which starts the hack with -root, and into TryExec, by which a
// desktop checks that the program is installed before offering the entry.
std::string hackDesktopEntry(const HackDescription& hack, const std::string& hackPath) {
    std::ostringstream entry;
    entry << "[Desktop Entry]\n"
          << "Name=" << hackListName(hack) << "\n"
          << "Exec=" << hackPath << " -root\n"
          << "TryExec=" << hackPath << "\n"
          << "Comment=" << hack.description << ".\n"
          << "StartupNotify=false\n"
          << "Terminal=false\n"
          << "Type=Application\n"
          << "Categories=Screensaver;\n"
          << "OnlyShowIn=MATE;\n";
    return entry.str();
}
