// SPDX-License-Identifier: MIT
#include <lumora/defaults.h>
#include <lumora/module_registry.h>
#include <lumora/setting_values.h>

#include <cstdint>
#include <vector>

#include "shower_engine.h"
#include "shower_fixture.h"
#include "shower_settings.h"

using namespace shower;

// Checks the shower module from its settings to its picture: where the speed comes from, how it
// sets the frame interval, how the settings sheet changes and stores it, and what a rendered frame
// looks like. The sheet and the views share the global gSpeed, so tests plant a value there or
// read it back after an action.
TEST(ShowerSettings, SpeedIsReadFromTheStoreOrDefaultsToATenth) {
    ScratchSettings settings;
    const ModuleDescriptor* module = registeredModule("shower");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(readSettingNumber(module->settings[0], module->missingKeys, module->settings, nullptr), 0.1f);
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    // The unstored case has to come first, because the second one writes to the store.
    for (const auto& [stored, speed] : {std::pair<bool, float>{false, 0.1f}, {true, 0.15f}}) {
        if (stored) store->setFloat(0.15f, "speed");
        std::unique_ptr<ScreenSaverView> view = makeModuleView("shower");
        // An impossible speed is planted so that a pass proves initWithFrame set it.
        gSpeed = -1;
        view->initWithFrame({0, 0, 64, 48}, false);
        EXPECT_EQ(gSpeed, speed);
    }
}

TEST_F(ShowerTest, DefaultSpeedGivesAFrameEveryTenthOfASecond) {
    EXPECT_NEAR(view.animationTimeInterval(), 0.1, 1e-6);
}

TEST_F(ShowerTest, SheetShowsTheLiveSpeedAndKeepsItBelowTheConstant) {
    gSpeed = 0.12f;
    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* speed = sheet->controlForKey("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->floatValue(), 0.12f);
    // 0.5 is well past the limit, so the action has to hold the speed under 0.2 for the interval
    // to stay positive.
    speed->setFloatValue(0.5f);
    ASSERT_TRUE(speed->sendAction());
    EXPECT_LT(gSpeed, 0.2f);
    EXPECT_GT(view.animationTimeInterval(), 0.0);
}

TEST_F(ShowerTest, OkStoresTheSpeedAndLetsTheSpraysCarryOn) {
    runFrames(10);
    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* speed = sheet->controlForKey("speed");
    speed->setFloatValue(0.05f);
    speed->sendAction();
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    EXPECT_TRUE(sheet->ended());
    runFrames(1);
    // Ten frames at half a degree make 5, so 5.5 shows that OK did not restart the camera.
    EXPECT_FLOAT_EQ(mv, 5.5f);

    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->objectForKey("speed"));
    EXPECT_FLOAT_EQ(store->floatForKey("speed"), 0.05f);
}

// One rendered frame proves the picture: grey-white glowing particles on black.
TEST_F(ShowerTest, RenderedFrameShowsGlowingParticlesOnBlack) {
    view.setFrameSize({160, 120});
    runFrames(20);
    std::vector<uint8_t> pixels = view.glView()->readPixels();
    ASSERT_EQ(pixels.size(), 160u * 120u * 4u);
    int lit = 0;
    bool grey = true;
    // Four bytes make a pixel; the fourth, alpha, counts neither as light nor towards the grey
    // check.
    for (size_t k = 0; k < pixels.size(); k += 4) {
        if (pixels[k] || pixels[k + 1] || pixels[k + 2]) ++lit;
        grey = grey && pixels[k] == pixels[k + 1] && pixels[k + 1] == pixels[k + 2];
    }
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, 160 * 120 / 2);
    EXPECT_TRUE(grey);
}
