#include "lineart_settings.h"

#include <lumora/defaults.h>

namespace lineart {

float gLines = 5;
float gColor = 0;
float gSpeed = 0.2f;
float gShadowLines = 2;
float gPolygon = 0;
float gColorChange = 0;

namespace {

struct Setting {
    const char* key;
    float* value;
    float defaultWithStore;
    float defaultWithoutStore;
};

const Setting kSettingTable[] = {
    {"lines", &gLines, 5, 5},
    {"color", &gColor, 0, 0},
    {"speed", &gSpeed, 0.2f, 0.2f},
    {"shadow", &gShadowLines, 2, 5},
    {"polygon", &gPolygon, 0, 0},
    {"colorchange", &gColorChange, 0, 0},
};

}  // namespace

void readSettings(const ScreenSaverDefaults* store) {
    for (const Setting& s : kSettingTable) {
        if (store == nullptr)
            *s.value = s.defaultWithoutStore;
        else if (store->objectForKey(s.key))
            *s.value = store->floatForKey(s.key);
        else
            *s.value = s.defaultWithStore;
    }
}

void writeSettings(ScreenSaverDefaults& store) {
    for (const Setting& s : kSettingTable) store.setFloat(*s.value, s.key);
    store.synchronize();
}

}  // namespace lineart
