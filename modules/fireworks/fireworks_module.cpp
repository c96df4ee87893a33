// SPDX-License-Identifier: MIT
// The fireworks plug-in: the settings it keeps with the values they take when
// never stored, the hooks that drive the harbour scene and its shells, its
// engine trace and its registration.
#include <iterator>

#include <lumora/hooked_module.h>

#include "enhanced_picture.h"
#include "hanabi_engine.h"
#include "hanabi_settings.h"
#include "hanabi_trace.h"
#include "harbour_scene.h"

namespace {

using namespace fireworks;

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.2", 0, 0.29f, SettingControl::Slider, "Speed", "-speed"),
    // Without any store the harbour starts with a single shell.
    numberSetting("hanabi", "5", 0, 10, SettingControl::Slider, "Shells", "-shells", "1"),
    choiceSetting("view", "0", 3, SettingControl::Popup, "View",
                  "Around the fireworks;Over the harbour;From below the water", "-view"),
};
const SettingVariable kVariables[] = {numberIn(&gSpeed), numberIn(&gHanabi), numberIn(&gView)};

// True once a picture could not be read: the scene draws nothing more until
// a new view is made.
bool stopped = false;
EnhancedPicture enhancedPicture;

void setUp() {
    if (!stopped && !Init()) stopped = true;
}

const EnhancedHooks kEnhanced = {
    EnhancedTick::StepOnly,
    [] {
        if (!stopped) enhancedPicture.stepEngine();
    },
    [](LookPipeline&, int, int) {
        if (!stopped) enhancedPicture.setUp();
    },
    [](LookPipeline& pipeline, const DisplayFrame& frame) {
        if (!stopped) enhancedPicture.draw(pipeline, frame);
    },
    [] { enhancedPicture.release(); },
};

const HookedModule kFireworks = {
    "fireworks", "Firework shells rising and bursting in six patterns over a night harbour", kPreferenceName,
    kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = setUp,
     .resize =
         [](int width, int height) {
             if (!stopped) resize(width, height);
         },
     .draw =
         [] {
             if (!stopped) doRedraw();
         },
     .interval = [] { return static_cast<double>(0.3f - gSpeed); },
     // OK sets the scene up again; the shells carry on where they are.
     .settingsChanged = setUp, .end = Hanabi_End,
     .made =
         [](Rect, bool isPreview) {
             stopped = false;
             gPreview = isPreview ? 1 : 0;
         },
     .releaseGL = releaseTextures, .enhanced = &kEnhanced,
     // From the first OK on, the bursts are silent.
     .sheet = {.closed = [] { gPreview = 1; }}},
    kDepthPixelFormat, LUMORA_HOMEPAGE, {.trace = &kTrace},
};

}  // namespace

LUMORA_MODULE(kFireworks)
