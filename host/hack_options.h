// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "module_loader.h"

// The options a module's XScreenSaver hack takes: one per row of the module's
// settings table, named there. The hack itself, its -help, its manual page, the dialog description
// and the lines `lumora xscreensaver-install` writes are all made from this
// list, so they cannot disagree.
struct HackOption {
    enum class Kind { Number, Boolean, Choice, Text };
    struct Choice {
        int value;          // what the option passes: a popup's index, a radio cell's tag
        std::string label;  // "70 %"
    };

    std::string name;   // without the dash: "count", "fish-h"
    std::string key;    // the stored setting it sets: "Count", "H"
    std::string label;  // "Creatures"
    Kind kind = Kind::Number;
    bool spinButton = false;     // a number shown as a spin box, not a slider
    double low = 0, high = 1;    // numbers
    std::string defaultValue;    // as the option takes it: "12", "1", "Osaka"
    std::vector<Choice> choices;
};

struct HackDescription {
    std::string module;       // "aquarium"
    std::string title;        // "Aquarium"
    std::string description;  // what the picture shows, one sentence
    std::vector<HackOption> options;
    // Some settings need a window of their own (lists of files, object
    // editors): set with `lumora config MODULE`, read from their own files.
    bool settingsElsewhere = false;
};

// Describes the hack of a loaded module; its view is created (no GL) to read
// the sheet. False with a one-line reason when the module has no view.
bool describeHack(const LoadedModule& module, HackDescription* out, std::string* error);

// The option "-NAME" stands for (the dash or dashes already taken off);
// the stored key is taken too, in any case ("-Count", "-a"), as lines written
// for older dialogs pass it. The hack's own flags come first, so "-h" asks
// for help rather than setting the aquarium's "H". Null when none.
const HackOption* findHackOption(const HackDescription& hack, const std::string& name);

// The hack's option flags the daemon and the user pass besides the settings.
// -sound: the hack is silent unless given it; -verbose: its log is quiet
// unless given it.
struct HackFlag {
    const char* name;
    const char* argument;  // null for a flag without a value
    const char* help;
};
const std::vector<HackFlag>& hackFlags();
