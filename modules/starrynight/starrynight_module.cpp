// SPDX-License-Identifier: MIT
// The starry night plug-in: its settings with the values they take when never
// stored, the engine's hooks, its engine trace and its registration.
#include <iterator>

#include <lumora/hooked_module.h>

#include "night_city.h"
#include "night_city_enhanced.h"
#include "starry_settings.h"
#include "starrynight_trace.h"

namespace starrynight {
float gSpeed = 0.03f, gScene = 0, gOption = 0;
}  // namespace starrynight

namespace {

using namespace starrynight;

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.03", 0, 0.49f, SettingControl::Slider, "Speed", "-speed"),
    choiceSetting("scene", "0", 4, SettingControl::Popup, "City",
                  "High-rise centre;Harbour front;Riverside bridges;Hillside town", "-city"),
    choiceSetting("option", "0", 3, SettingControl::Popup, "Camera", "Fixed;Swing;Dolly", "-camera"),
};
const SettingVariable kVariables[] = {numberIn(&gSpeed), numberIn(&gScene), numberIn(&gOption)};

// The classic frame is drawn out of sight, and the enhanced drawing reads
// what it changed.
EnhancedCity enhancedCity;

const EnhancedHooks kEnhanced = {
    EnhancedTick::HiddenClassicFrame,
    [] { enhancedCity.afterEngineFrame(); },
    [](LookPipeline&, int, int) { enhancedCity.reset(); },
    [](LookPipeline& pipeline, const DisplayFrame& frame) { enhancedCity.draw(pipeline, frame); },
    nullptr,
};

// OK only stores: the engine notices a new scene on its next frame and loads
// it; a new camera mode takes effect at once.
const HookedModule kStarryNight = {
    "starrynight",
    "A night city whose windows light up a few at a time, with warning lights, stars and shooting stars",
    kPreferenceName, kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = Init_first, .resize = resize, .draw = doRedraw,
     .interval = [] { return static_cast<double>(0.5f - gSpeed); }, .settingsChanged = nullptr, .end = drawEnd,
     .enhanced = &kEnhanced},
    kDepthPixelFormat, LUMORA_HOMEPAGE, {.trace = &kTrace},
};

}  // namespace

LUMORA_MODULE(kStarryNight)
