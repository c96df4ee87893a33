// SPDX-License-Identifier: MIT
// The shower plug-in: its one setting, the engine's hooks and its registration.
#include <iterator>

#include <lumora/hooked_module.h>

#include "shower_engine.h"
#include "shower_picture.h"
#include "shower_settings.h"

namespace shower {
float gSpeed = 0.1f;
}

namespace {

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};
const SettingVariable kVariables[] = {numberIn(&shower::gSpeed)};

shower::Picture picture;

const EnhancedHooks kEnhanced = steppedPictureHooks<picture>();

// OK stores the speed; the sprays carry on where they are.
const HookedModule kShower = {
    "shower", "Four sprays of glowing particles falling inside a cube that the camera circles",
    shower::kPreferenceName, kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = shower::Init, .resize = shower::resize, .draw = shower::doRedraw,
     .interval = [] { return static_cast<double>(0.2f - shower::gSpeed); }, .settingsChanged = nullptr,
     .end = nullptr, .enhanced = &kEnhanced},
    kDepthPixelFormat, LUMORA_HOMEPAGE,
};

}  // namespace

LUMORA_MODULE(kShower)
