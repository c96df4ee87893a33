// SPDX-License-Identifier: MIT
// The principal view: settings, frame interval and the sheet.
#include <lumora/defaults.h>
#include <lumora/module_registry.h>
#include <lumora/setting_values.h>

#include "starry_fixture.h"

using namespace starrynight;

namespace {

// Checks how stored settings reach the module's globals and how the settings sheet changes and
// saves them. One test fills the settings store by hand, starts a view and reads the globals; the
// others use the starry fixture and also draw frames, because the engine's own variables are read
// only after frames have run. The globals outlive every view, so each test sets them or lets a
// view load them before checking.
TEST(StarrySettings, EachKeyIsReadOnItsOwnWithItsDefault) {
    ScratchSettings settings;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> stored;
        float speed, scene, option;
    };
    const Case cases[] = {
        {"nothing stored", {}, 0.03f, 0, 0},
        {"only the scene", {{"scene", 2}}, 0.03f, 2, 0},
        {"speed and camera", {{"speed", 0.2f}, {"option", 1}}, 0.2f, 0, 1},
        {"all three", {{"speed", 0.1f}, {"scene", 3}, {"option", 2}}, 0.1f, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
        ASSERT_NE(store, nullptr);
        // The cases share one store, so a value left from an earlier case would leak: the scene 2
        // of "only the scene" would still be there for "speed and camera", which expects 0.
        store->removeAllObjects();
        for (auto [key, value] : c.stored) store->setFloat(value, key);
        // None of the cases expects -1, so a global that the view fails to load shows up instead
        // of passing on the previous case's value.
        gSpeed = gScene = gOption = -1;
        makeModuleView("starrynight")->initWithFrame({0, 0, 80, 60}, false);
        EXPECT_EQ(gSpeed, c.speed);
        EXPECT_EQ(gScene, c.scene);
        EXPECT_EQ(gOption, c.option);
    }
    // Without any store every key takes its default too.
    const ModuleDescriptor* module = registeredModule("starrynight");
    ASSERT_NE(module, nullptr);
    // The values stand in the order of the module's settings table. The loop's bound comes from
    // the module, so a setting added there needs its default added here.
    const float withoutStore[] = {0.03f, 0, 0};
    for (std::size_t i = 0; i < module->settingCount; ++i)
        EXPECT_EQ(readSettingNumber(module->settings[i], module->missingKeys, module->settings, nullptr),
                  withoutStore[i]);
}

// Does not use open(), which writes the scene and option globals and would hide the defaults under
// test.
TEST_F(StarryTest, FreshInstallRunsTheCentreWithTheFixedCameraAboutTwiceASecond) {
    view = makeModuleView("starrynight");
    ASSERT_TRUE(view->initWithFrame({0, 0, 80, 60}, false));
    view->setFrameSize({80, 60});
    // Subtracted in float and then widened, so the expected interval carries float rounding and is
    // not the double 0.47.
    EXPECT_DOUBLE_EQ(view->animationTimeInterval(), 0.5f - 0.03f);
    frames(2);
    EXPECT_EQ(scene, 0);
    EXPECT_EQ(camz, 1260.0001f);
    EXPECT_EQ(zVolume, 1);
    // Nothing is stored until the sheet is closed.
    EXPECT_FALSE(ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName)->objectForKey("scene"));
}

TEST_F(StarryTest, SheetShowsTheLiveSettingsAndStoresThemOnOk) {
    open(2, 1);
    // Set after open(), whose view loads the speed while initialising. With 0.1 differing from the
    // default 0.03, the slider must show the live value.
    gSpeed = 0.1f;
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* speed = sheet->controlNamed("pSpeed");
    Control* sceneMenu = sheet->controlNamed("pScene");
    Control* camera = sheet->controlNamed("pOption");
    ASSERT_TRUE(speed && sceneMenu && camera);
    EXPECT_FLOAT_EQ(speed->floatValue(), 0.1f);
    EXPECT_EQ(sceneMenu->indexOfSelectedItem(), 2);
    EXPECT_EQ(camera->indexOfSelectedItem(), 1);
    EXPECT_EQ(sceneMenu->items().size(), 4u);
    EXPECT_EQ(camera->items().size(), 3u);

    sceneMenu->selectItemAtIndex(3);
    ASSERT_TRUE(sceneMenu->sendAction());
    camera->selectItemAtIndex(2);
    ASSERT_TRUE(camera->sendAction());
    speed->setFloatValue(1.0f);  // the slider keeps the interval above zero
    ASSERT_TRUE(speed->sendAction());
    // Checked before OK is pressed: the controls' actions alone must change the live settings.
    EXPECT_EQ(gScene, 3);
    EXPECT_EQ(gOption, 2);
    // With an interval of 0.5 minus the speed, as in the fresh install test, a speed of 1.0 taken
    // as it is would give -0.5.
    EXPECT_GT(view->animationTimeInterval(), 0.0);

    Control* ok = sheet->controlNamed("okButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->sendAction());
    // Drops the cached store, so the values below come from what OK saved and not from an object
    // still in memory.
    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* stored = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->floatForKey("scene"), 3);
    EXPECT_EQ(stored->floatForKey("option"), 2);
    // Compared with the global, not with 1.0, because the slider may have limited the value.
    EXPECT_EQ(stored->floatForKey("speed"), gSpeed);
    // The engine picks the new scene up by itself on its next frame.
    frames(1);
    EXPECT_EQ(scene, 3);
}

}  // namespace
