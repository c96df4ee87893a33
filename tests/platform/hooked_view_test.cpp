// SPDX-License-Identifier: MIT
// A module made of hooks, the test-only beacon: the platform's view reads its
// settings by its table, shows them on its sheet and stores them at OK.
#include <gtest/gtest.h>

#include <memory>

#include "lumora/defaults.h"
#include "lumora/module_registry.h"
#include "lumora/screensaver_view.h"
#include "lumora_test.h"

TEST(HookedModule, TheSheetShowsTheStoredSettingsAndOKStoresThem) {
    ScratchSettings settings;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Beacon");
    ASSERT_NE(store, nullptr);
    store->setFloat(1, "size");
    const ModuleDescriptor* beacon = registeredModule("beacon");
    ASSERT_NE(beacon, nullptr);
    std::unique_ptr<ScreenSaverView> view(beacon->create());
    ASSERT_TRUE(view->initWithFrame(Rect{0, 0, 320, 200}, false));
    EXPECT_DOUBLE_EQ(view->animationTimeInterval(), 0.2f - 0.1f);

    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* size = sheet->controlForKey("size");
    Control* speed = sheet->controlForKey("speed");
    ASSERT_TRUE(size && speed);
    EXPECT_EQ(size->indexOfSelectedItem(), 1);
    EXPECT_EQ(size->items(), (std::vector<std::string>{"Small", "Large"}));
    EXPECT_EQ(speed->label, "Speed");
    EXPECT_FLOAT_EQ(speed->floatValue(), 0.1f);

    // A change is live at once; OK stores every setting.
    speed->setFloatValue(0.15f);
    ASSERT_TRUE(speed->sendAction());
    EXPECT_DOUBLE_EQ(view->animationTimeInterval(), 0.2f - 0.15f);
    EXPECT_EQ(store->objectForKey("speed"), std::nullopt);
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    EXPECT_TRUE(sheet->ended());
    store->reload();
    EXPECT_FLOAT_EQ(store->floatForKey("speed"), 0.15f);
    EXPECT_FLOAT_EQ(store->floatForKey("size"), 1.0f);
}
