// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "module_loader.h"

class ScreenSaverView;

struct SettingOverride {
    std::string key;
    std::string value;
};

// Changes settings of a running view the way moving its sheet's controls
// would: opens the sheet, sets each control showing KEY and sends its action.
// Every override is checked first; on an unknown key or a value that does not
// fit its control nothing is changed and a one-line reason is returned.
// missingSheet (when given) is set when the module's sheet layout cannot be
// loaded: a broken installation rather than a usage error.
bool applySettingOverrides(ScreenSaverView* view, const LoadedModule& module,
                           const std::vector<SettingOverride>& overrides, std::string* error,
                           bool* missingSheet = nullptr);

// Checks every override against the module's settings table (unknown keys,
// values out of range) with no view and no GL, so that a wrong value is
// refused before a display or a driver is opened. A module that cannot be
// loaded passes: opening it reports that.
bool checkSettingOverrides(const std::string& moduleName, const std::vector<SettingOverride>& overrides,
                           std::string* error);

// Presses the sheet's OK button (the control whose action is "closeSheet:").
bool pressSheetOK(ScreenSaverView* view, std::string* error);
