// SPDX-License-Identifier: MIT
#include "lineart_settings.h"

#include <lumora/defaults.h>
#include <lumora/float_settings.h>

namespace lineart {

// Holds the settings as plain floats with their starting values, plus one table that pairs each
// store key with its variable. Reading and writing both go through that table, so a key cannot
// differ between the two directions.
float gLines = 5;
float gColor = 0;
float gSpeed = 0.2f;
float gShadowLines = 2;
float gPolygon = 0;
float gColorChange = 0;

namespace {

const FloatSetting kSettingTable[] = {
    {"lines", &gLines, 5, 5},
    {"color", &gColor, 0, 0},
    {"speed", &gSpeed, 0.2f, 0.2f},
    {"shadow", &gShadowLines, 2, 5},
    {"polygon", &gPolygon, 0, 0},
    {"colorchange", &gColorChange, 0, 0},
};

}  // namespace

void readSettings(const ScreenSaverDefaults* store) { readFloatSettings(kSettingTable, store); }

void writeSettings(ScreenSaverDefaults& store) { writeFloatSettings(kSettingTable, store); }

}  // namespace lineart
