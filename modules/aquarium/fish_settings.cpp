// SPDX-License-Identifier: MIT
#include "fish_settings.h"

#include <cmath>
#include <iterator>

#include "fish_records.h"
#include "lumora/defaults.h"

namespace aquarium {

// Holds the aquarium's settings as plain floats and fills them from the preference store or one
// key at a time. A single table ties each key to its variable and default; the reader and the
// setter both walk it and then clamp the count, so the slot loop stays inside the tank. The
// queries at the end turn the floats into a slot count and on/off answers.
float gScreen = 0.0f;
float gA = 1.0f, gB = 1.0f, gC = 1.0f, gD = 1.0f, gE = 1.0f, gF = 1.0f, gG = 1.0f, gH = 1.0f;
float gX = 1.0f, gSHARK = 1.0f, gMANTA = 1.0f;
float gCount = 12.0f;
float gVolume = 128.0f;

const FishSetting kFishSettings[] = {
    {"Screen", &gScreen, 0.0f}, {"A", &gA, 1.0f},         {"B", &gB, 1.0f},
    {"C", &gC, 1.0f},           {"D", &gD, 1.0f},         {"E", &gE, 1.0f},
    {"F", &gF, 1.0f},           {"G", &gG, 1.0f},         {"H", &gH, 1.0f},
    {"X", &gX, 1.0f},           {"SHARK", &gSHARK, 1.0f}, {"MANTA", &gMANTA, 1.0f},
    {"Count", &gCount, 12.0f},  {"Volume", &gVolume, 128.0f},
};
const std::size_t kFishSettingCount = sizeof kFishSettings / sizeof kFishSettings[0];

namespace {

// The tank has 24 slots; a larger stored count would run past them.
void holdCountInTank() {
    if (!(gCount >= 0.0f)) gCount = 0.0f;  // also catches a stored NaN
    if (gCount > static_cast<float>(kFishSlots)) gCount = static_cast<float>(kFishSlots);
}

// The picture sizes the "Screen" pop-up offers: 0, 1 and 2 (a stored 1.5 is
// size 1, as the pop-up's selected index is the value truncated).
bool screenChoiceFits(float value) {
    const float whole = std::trunc(value);
    return whole >= 0.0f && whole <= 2.0f;
}

// Indexed by FishKind, so the order must follow that enum from kKindA to kKindManta; bubble and
// toaster have no entry.
float* const kKindSettings[] = {&gA, &gB, &gC, &gD, &gE, &gF, &gG, &gH, &gX, &gSHARK, &gMANTA};

}  // namespace

void readFishSettings() {
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kFishPreferenceName);
    const bool stored = store != nullptr && store->objectForKey(kFishSettings[0].key).has_value();
    for (const FishSetting& s : kFishSettings) {
        *s.variable = stored ? store->floatForKey(s.key) : s.defaultValue;
    }
    holdCountInTank();
}

// Every failing path writes through `error`, so it must point to a string; the setting then keeps
// its old value.
bool applyFishSetting(const std::string& key, float value, std::string* error) {
    for (const FishSetting& s : kFishSettings) {
        if (key != s.key) continue;
        if (!std::isfinite(value)) {
            *error = "setting " + key + " needs a number";
            return false;
        }
        // Fractions are cut towards zero: 12.9 is stored as 12.
        const float whole = std::trunc(value);
        if (s.variable == &gScreen && !screenChoiceFits(value)) {
            *error = "setting Screen takes 0, 1 or 2";
            return false;
        }
        *s.variable = whole;
        holdCountInTank();
        return true;
    }
    *error = "unknown setting " + key;
    return false;
}

// A fractional count rounds up: with gCount 2.5, slots 0, 1 and 2 pass the test and the result is
// 3.
int activeSlotCount() {
    int n = 0;
    while (n < kFishSlots && static_cast<float>(n) < gCount) ++n;
    return n;
}

// The range test comes first, so kinds 11 and 12 give false instead of reading past the table.
bool kindEnabled(int kind) {
    return kind >= 0 && kind < static_cast<int>(std::size(kKindSettings)) && *kKindSettings[kind] != 0.0f;
}

bool anyKindEnabled() {
    for (float* setting : kKindSettings) {
        if (*setting != 0.0f) return true;
    }
    return false;
}

}  // namespace aquarium
