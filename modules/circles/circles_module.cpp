// SPDX-License-Identifier: MIT
// The circles plug-in: its settings, the engine's hooks and its registration.
#include <iterator>

#include "circles_engine.h"
#include "circles_picture.h"
#include "lumora/hooked_module.h"

namespace {
// Entry i here belongs to entry i of kVariables, and one count serves both arrays, so a setting
// added here needs its variable at the same position.
const SettingInfo kSettings[] = {
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};
const SettingVariable kVariables[] = {numberIn(&circles::gSpeed)};

// It lives at namespace scope because the hooks below take it as a template argument, which needs
// static storage.
circles::Picture picture;

const EnhancedHooks kEnhanced = steppedPictureHooks<picture>();

// The slider's top of 0.19 keeps the interval at about 0.01 seconds, above zero.
const HookedModule kCircles = {
    "circles", "Coloured discs that drift, grow and pile up on the screen", "Lumora_Zuve",
    kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = circles::Init, .resize = circles::resize, .draw = circles::doRedraw,
     .interval = [] { return static_cast<double>(0.2f - circles::gSpeed); }, .settingsChanged = nullptr,
     .end = nullptr, .enhanced = &kEnhanced},
    kDepthPixelFormat, LUMORA_HOMEPAGE,
};
}  // namespace

LUMORA_MODULE(kCircles)
