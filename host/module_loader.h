// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "lumora/module.h"
#include "lumora/setting_values.h"

class ScreenSaverDefaults;

// A plug-in loaded into the process. Plug-ins stay loaded until the process
// ends, so views and their code never outlive each other.
struct LoadedModule {
    std::string name;
    std::string folder;
    const ModuleDescriptor* descriptor = nullptr;

    // The module's own settings, then those the platform gives every module.
    std::vector<const SettingInfo*> settings() const;
    const SettingInfo* setting(const std::string& key) const;
    // What the module reads for one of its settings from this store (null:
    // no store), by the module's missing-key rule; the platform's settings
    // each take their default when missing.
    SettingReading read(const SettingInfo& setting, const ScreenSaverDefaults* store) const;
};

// Loads the module with this name from the module search path. On failure
// returns false with a one-line reason.
bool loadModule(const std::string& name, LoadedModule* out, std::string* error);

// The names of every installed module, sorted, each once.
std::vector<std::string> installedModuleNames();
