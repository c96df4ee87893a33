// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>

#include "lumora/setting_table.h"

class ScreenSaverView;
struct ModuleTrace;

// A module-specific command of the lumora program ("lumora trace aquarium ...").
// argv holds the arguments after the module name. Returns the exit status.
struct ModuleCommand {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);
};

// What a plug-in tells the host about itself.
struct ModuleDescriptor {
    int abiVersion;                 // kModuleAbiVersion
    const char* name;               // "circles"
    const char* description;        // one line for `lumora list`
    const char* preferenceName;     // "Lumora_Zuve"
    ScreenSaverView* (*create)();   // a new principal view, not yet initialised
    const SettingInfo* settings;    // the module's settings table, in its key order
    std::size_t settingCount;
    MissingKeyRule missingKeys;     // how a store lacking a key is read
    // Optional: the module's word on a value that passed the table's checks
    // and is about to be taken: storing when `prefs set` stores it as the
    // sheet's OK would, otherwise for one run (--set, a hack's option). It
    // may change the value as the sheet's OK would, and returns a line to
    // tell the user (empty: nothing to say). Null: nothing to add.
    std::string (*reviewSetting)(const SettingInfo& setting, std::string* value, bool storing);
    const ModuleCommand* commands;  // may be null
    std::size_t commandCount;
    const ModuleTrace* trace;       // what `lumora trace` prints; may be null
};

constexpr int kModuleAbiVersion = 4;

// What a module's descriptor may add: commands of its own, its trace and its
// word on values given on the command line.
struct ModuleExtras {
    std::string (*reviewSetting)(const SettingInfo& setting, std::string* value, bool storing) = nullptr;
    const ModuleCommand* commands = nullptr;
    std::size_t commandCount = 0;
    const ModuleTrace* trace = nullptr;
};

bool registerModuleDescriptor(const ModuleDescriptor* descriptor);

// Every plug-in exports this one symbol; its descriptor also joins the
// process's module registry as soon as its code is loaded.
#define LUMORA_MODULE_ENTRY_SYMBOL "lumora_module_descriptor"
#define LUMORA_EXPORT_MODULE(descriptor)                                                    \
    extern "C" __attribute__((visibility("default"))) const ModuleDescriptor*              \
    lumora_module_descriptor() {                                                           \
        return &(descriptor);                                                              \
    }                                                                                      \
    [[maybe_unused]] static const bool lumora_module_registered = registerModuleDescriptor(&(descriptor));
