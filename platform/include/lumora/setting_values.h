// SPDX-License-Identifier: MIT
#pragma once
// What a module's settings table says about values: what the module reads
// from a store by its own rule, and whether a value given on the command line
// fits. Needs no view and no GL, so checking and storing a value loads
// neither.
#include <optional>
#include <string>
#include <vector>

#include "lumora/module.h"

class ScreenSaverDefaults;

// A setting's value as the module reads it, with where it came from.
struct SettingReading {
    std::string text;      // "0.1", "Osaka"
    bool stored = false;   // false: a default (or 0 by the module's missing-key rule)
};

// The value the module reads for this setting, by its missing-key rule
// (store null: no store at all). firstKey is the module's first setting,
// which decides under MissingKeyRule::FirstKeyDecides.
SettingReading readSetting(const SettingInfo& setting, MissingKeyRule rule, const SettingInfo* firstKey,
                           const ScreenSaverDefaults* store);

// The same, as a number (0 for text that is not one).
float readSettingNumber(const SettingInfo& setting, MissingKeyRule rule, const SettingInfo* firstKey,
                        const ScreenSaverDefaults* store);

// The choices of a Popup or Radio setting, in index order.
std::vector<std::string> settingChoices(const SettingInfo& setting);

// The values a setting takes, in words: "a number from 0 to 0.19",
// "a whole number from 0 to 24", "text".
std::string describeSettingValues(const SettingInfo& setting);

// Checks a value given for a setting as text. A number must lie within the
// range, a whole number must be whole (a slider or stepper of whole numbers
// takes the whole part, as the sheet does); a choice may also be named by its
// title; text must be UTF-8. On success returns the value as it is stored
// ("2", "0.15", "Osaka"); on failure nullopt with a one-line reason.
std::optional<std::string> checkSettingValue(const SettingInfo& setting, const std::string& value,
                                             std::string* error);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& text);
