// SPDX-License-Identifier: MIT
#include "lumora/float_settings.h"

#include "lumora/defaults.h"

// Moves a table of float settings between the variables it points to and a defaults store. Reading
// asks objectForKey first, because floatForKey returns 0 for a missing key as well as for a stored
// 0.
void readFloatSettings(const FloatSetting* table, std::size_t count, const ScreenSaverDefaults* store) {
    for (std::size_t i = 0; i < count; ++i) {
        const FloatSetting& s = table[i];
        if (store == nullptr)
            *s.value = s.defaultWithoutStore;
        else if (store->objectForKey(s.key))
            *s.value = store->floatForKey(s.key);
        else
            *s.value = s.defaultWithStore;
    }
}

void writeFloatSettings(const FloatSetting* table, std::size_t count, ScreenSaverDefaults& store) {
    for (std::size_t i = 0; i < count; ++i) store.setFloat(*table[i].value, table[i].key);
    store.synchronize();
}
