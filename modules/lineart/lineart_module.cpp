// SPDX-License-Identifier: MIT
// The line art plug-in: the settings it keeps, with the values they take when
// never stored, the engine's hooks and its registration.
#include <iterator>

#include <lumora/hooked_module.h>

#include "lineart_engine.h"
#include "lineart_picture.h"
#include "lineart_settings.h"

namespace lineart {
float gLines = 5, gColor = 0, gSpeed = 0.2f, gShadowLines = 2, gPolygon = 0, gColorChange = 0;
}  // namespace lineart

namespace {

using namespace lineart;

const SettingInfo kSettings[] = {
    numberSetting("lines", "5", 1, 500, SettingControl::Slider, "Lines", "-lines"),
    switchSetting("color", "0", "Fade the shadows", "-fade"),
    numberSetting("speed", "0.2", 0, 0.29f, SettingControl::Slider, "Speed", "-speed"),
    // Without any store the trail is longer than with one that lacks the key.
    numberSetting("shadow", "2", 1, 100, SettingControl::Stepper, "Shadows", "-shadows", "5"),
    switchSetting("polygon", "0", "Fill the figure", "-fill"),
    choiceSetting("colorchange", "0", 2, SettingControl::Radio, "Colour", "Smooth change;Random every frame",
                  "-colour-change"),
};
const SettingVariable kVariables[] = {numberIn(&gLines),       numberIn(&gColor),   numberIn(&gSpeed),
                                      numberIn(&gShadowLines), numberIn(&gPolygon), numberIn(&gColorChange)};

Picture picture;

const EnhancedHooks kEnhanced = steppedPictureHooks<picture>();

const HookedModule kLineArt = {
    "lineart", "A figure of bouncing corners with a trail of its earlier positions and drifting colours",
    kPreferenceName, kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = Init, .resize = resize, .draw = doRedraw,
     .interval = [] { return static_cast<double>(0.3f - gSpeed); },
     // OK starts the figure afresh with the new settings.
     .settingsChanged = Init, .end = nullptr, .enhanced = &kEnhanced},
    kDepthPixelFormat, LUMORA_HOMEPAGE,
};

}  // namespace

LUMORA_MODULE(kLineArt)
