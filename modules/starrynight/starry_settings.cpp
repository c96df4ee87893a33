// SPDX-License-Identifier: MIT
#include "starry_settings.h"

#include <lumora/defaults.h>

namespace starrynight {

namespace {
// Keeps the three settings in globals and copies them from and to the store, each key falling back
// to its own default when it is missing.
constexpr float kDefaultSpeed = 0.03f;
constexpr float kDefaultScene = 0;
constexpr float kDefaultOption = 0;

// Asks for the object first, so that a stored 0 is told apart from a missing key; a null store
// gives the fallback.
float readKey(const ScreenSaverDefaults* store, const char* key, float fallback) {
    return store && store->objectForKey(key) ? store->floatForKey(key) : fallback;
}
}  // namespace

float gSpeed = kDefaultSpeed;
float gScene = kDefaultScene;
float gOption = kDefaultOption;

void readSettings(const ScreenSaverDefaults* store) {
    gSpeed = readKey(store, "speed", kDefaultSpeed);
    gScene = readKey(store, "scene", kDefaultScene);
    gOption = readKey(store, "option", kDefaultOption);
}

void writeSettings(ScreenSaverDefaults& store) {
    store.setFloat(gSpeed, "speed");
    store.setFloat(gScene, "scene");
    store.setFloat(gOption, "option");
    store.synchronize();
}

}  // namespace starrynight
