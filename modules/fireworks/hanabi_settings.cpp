// SPDX-License-Identifier: MIT
#include "hanabi_settings.h"

#include <lumora/defaults.h>
#include <lumora/float_settings.h>

namespace fireworks {

float gSpeed = 0.2f;
float gHanabi = 5;
float gView = 0;
unsigned char gPreview = 0;

namespace {

// In the order the keys are written.
const FloatSetting kSettingTable[] = {
    {"speed", &gSpeed, 0.2f, 0.2f},
    {"hanabi", &gHanabi, 5, 1},
    {"view", &gView, 0, 0},
};

}  // namespace

int currentView() {
    // Compared as floats first: a stored value of any size, or not a number,
    // never reaches the integer conversion.
    if (gView >= 1.0f && gView < 2.0f) return kHarbourView;
    if (gView >= 2.0f && gView < 3.0f) return kBelowWaterView;
    return kCirclingView;
}

int viewIndex() {
    if (!(gView > -1.0f && gView < 2147483520.0f)) return -1;
    return static_cast<int>(gView);
}

void readSettings(const ScreenSaverDefaults* store) { readFloatSettings(kSettingTable, store); }

void writeSettings(ScreenSaverDefaults& store) { writeFloatSettings(kSettingTable, store); }

}  // namespace fireworks
