// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

class ScreenSaverDefaults;

// A module's settings kept as module-level floats, each with the value it
// takes when the store exists but lacks the key, and the value it takes when
// there is no store at all (a few modules differ between the two).
struct FloatSetting {
    const char* key;
    float* value;
    float defaultWithStore;
    float defaultWithoutStore;
};

// Reads every setting of the table from the store (null: no store).
void readFloatSettings(const FloatSetting* table, std::size_t count, const ScreenSaverDefaults* store);
// Writes every setting in the table's order, then synchronizes the store.
void writeFloatSettings(const FloatSetting* table, std::size_t count, ScreenSaverDefaults& store);

template <std::size_t N>
void readFloatSettings(const FloatSetting (&table)[N], const ScreenSaverDefaults* store) {
    readFloatSettings(table, N, store);
}
template <std::size_t N>
void writeFloatSettings(const FloatSetting (&table)[N], ScreenSaverDefaults& store) {
    writeFloatSettings(table, N, store);
}
