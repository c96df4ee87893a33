// SPDX-License-Identifier: MIT
#include "warp_settings.h"

#include <cmath>

#include <lumora/defaults.h>

namespace warp {

namespace {

struct Key {
    const char* name;
    float* variable;
    float fallback;
};

// The store's key order.
const Key kKeys[] = {
    {"star", &gStar, 5000.0f},  {"color", &gColor, 0.0f}, {"speed", &gSpeed, 10.0f},
    {"move", &gMove, 0.0f},     {"turn", &gTurn, 0.0f},   {"ura", &gUra, 0.0f},
    {"sound", &gSound, 0.0f},   {"volume", &gVolume, 128.0f},
};

}  // namespace

float gStar = 5000.0f;
float gColor = 0.0f;
float gSpeed = 10.0f;
float gMove = 0.0f;
float gTurn = 0.0f;
float gUra = 0.0f;
float gSound = 0.0f;
float gVolume = 128.0f;
unsigned char gPreview = 0;

void readSettings(const ScreenSaverDefaults* store) {
    for (const Key& key : kKeys)
        *key.variable = store && store->objectForKey(key.name) ? store->floatForKey(key.name) : key.fallback;
    // The star table holds kMaxStars: a store edited by hand cannot ask for more.
    if (std::isnan(gStar)) gStar = 5000.0f;
    gStar = std::fmin(std::fmax(gStar, 0.0f), static_cast<float>(kMaxStars));
}

void writeSettings(ScreenSaverDefaults& store) {
    for (const Key& key : kKeys) store.setFloat(*key.variable, key.name);
    store.setFloat(gUra, "ura");
    store.synchronize();
}

int settingInt(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
}

}  // namespace warp
