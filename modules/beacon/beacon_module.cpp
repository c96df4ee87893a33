// SPDX-License-Identifier: MIT
// A beacon: one square that brightens and fades in the middle of the screen.
// The whole module: its settings, its engine and its registration.
#include <GL/gl.h>

#include <cmath>
#include <iterator>

#include "lumora/fixed_projection.h"
#include "lumora/hooked_module.h"

namespace {
float gSpeed = 0.1f;  // the frame interval is 0.2 - speed seconds
float gSize = 0;      // 0 small, 1 large
int frame = 0;

const SettingInfo kSettings[] = {
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
    choiceSetting("size", "0", 2, SettingControl::Popup, "Size", "Small;Large", "-size"),
};
const SettingVariable kVariables[] = {numberIn(&gSpeed), numberIn(&gSize)};

void setUp() {
    frame = 0;
    glClearColor(0, 0, 0, 1);
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    loadOrthoProjection(-1, 1, -1, 1, -1, 1);
}

void draw() {
    const float light = 0.5f + 0.5f * std::sin(static_cast<float>(frame++) * 0.2f);
    const float half = gSize >= 1 ? 0.5f : 0.2f;
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(light, light * 0.8f, 0.2f);
    glRectf(-half, -half, half, half);
    glFlush();
}

double interval() { return 0.2f - gSpeed; }

const HookedModule kBeacon = {
    "beacon", "A square that brightens and fades (tests only)", "Lumora_Beacon",
    kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {setUp, resize, draw, interval, nullptr, nullptr},
    kFlatPixelFormat, LUMORA_HOMEPAGE,
};
}  // namespace

LUMORA_MODULE(kBeacon)
