// SPDX-License-Identifier: MIT
#pragma once
// A module's settings, declared once as data. Everything else about a setting
// is worked out from its row: the store's reading and writing, the checks of
// --set, `prefs set` and the hacks' options, what `prefs list` shows, which
// sheet control shows it, and the hack's option and dialog widget.
#include <cstddef>

// How a setting is stored.
enum class SettingKind { Float, String };

// The control that shows a setting on the module's sheet (and the widget the
// XScreenSaver dialog offers for it).
enum class SettingControl {
    Slider,     // a number within the range
    Stepper,    // a whole number within the range
    CheckBox,   // 0 or 1
    Popup,      // one of the choices, stored as its index
    Radio,      // one of the choices, stored as its index
    TextField,  // one line of text
    TextView,   // several lines of text
    FontMenu,   // a font family name; any name is kept, the module falls back from one not installed
};

// How a module reads a store that exists but lacks a key.
enum class MissingKeyRule {
    // Each missing key takes its defaultValue.
    EachKeyItsDefault,
    // The module's first key decides: when it is stored, every key is read as
    // stored and a missing one reads 0; when it is not, every key takes its
    // defaultValue.
    FirstKeyDecides,
};

// One row of a module's settings table.
struct SettingInfo {
    const char* key;                  // the stored key, "speed"
    SettingKind kind;
    const char* defaultValue;         // as text: "0.1", "Osaka"; with a store that lacks the key
    const char* defaultWithoutStore;  // with no store at all, where it differs (null: the same)
    float minValue;                   // the range a number must lie in, both ends allowed
    float maxValue;
    bool wholeNumber;                 // a count, a switch or a choice: fractions are refused
    SettingControl control;
    const char* label;                // what the sheet and the dialog call it
    const char* choices;              // Popup and Radio: the choices, separated by ';', index order
    const char* option;               // the hack's option, "-count"
    bool heldInRange = false;         // the module holds a stored value within the range when it reads it
};

// Shorthand rows for the tables, so that each reads as one line.
constexpr SettingInfo numberSetting(const char* key, const char* defaultValue, float minValue, float maxValue,
                                    SettingControl control, const char* label, const char* option,
                                    const char* defaultWithoutStore = nullptr) {
    return {key, SettingKind::Float, defaultValue, defaultWithoutStore, minValue, maxValue,
            control == SettingControl::Stepper, control, label, nullptr, option};
}
constexpr SettingInfo countSetting(const char* key, const char* defaultValue, float minValue, float maxValue,
                                   SettingControl control, const char* label, const char* option,
                                   const char* defaultWithoutStore = nullptr) {
    return {key, SettingKind::Float, defaultValue, defaultWithoutStore, minValue, maxValue, true, control, label,
            nullptr, option};
}
constexpr SettingInfo switchSetting(const char* key, const char* defaultValue, const char* label,
                                    const char* option) {
    return {key, SettingKind::Float, defaultValue, nullptr, 0, 1, true, SettingControl::CheckBox, label, nullptr,
            option};
}
// choiceCount must match the number of ';'-separated choices (checked by the
// table's test).
constexpr SettingInfo choiceSetting(const char* key, const char* defaultValue, int choiceCount,
                                    SettingControl control, const char* label, const char* choices,
                                    const char* option) {
    return {key, SettingKind::Float, defaultValue, nullptr, 0, static_cast<float>(choiceCount - 1), true, control,
            label, choices, option};
}
// A row whose stored value the module holds within the range as it reads it
// (a count bounded by a table's size).
constexpr SettingInfo heldInRange(SettingInfo setting) {
    setting.heldInRange = true;
    return setting;
}
constexpr SettingInfo textSetting(const char* key, const char* defaultValue, SettingControl control,
                                  const char* label, const char* option) {
    return {key, SettingKind::String, defaultValue, nullptr, 0, 0, false, control, label, nullptr, option};
}
