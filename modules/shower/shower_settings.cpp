// SPDX-License-Identifier: MIT
#include "shower_settings.h"

#include <lumora/defaults.h>

namespace shower {

namespace {
// Moves the speed between the module-level float and the defaults store, under one key.
constexpr const char* kSpeedKey = "speed";
constexpr float kDefaultSpeed = 0.1f;
}  // namespace

float gSpeed = kDefaultSpeed;

void readSettings(const ScreenSaverDefaults* store) {
    // A null store or a missing key gives 0.1; a stored value is taken unclamped.
    gSpeed = store && store->objectForKey(kSpeedKey) ? store->floatForKey(kSpeedKey) : kDefaultSpeed;
}

void writeSettings(ScreenSaverDefaults& store) {
    store.setFloat(gSpeed, kSpeedKey);
    store.synchronize();
}

}  // namespace shower
