// SPDX-License-Identifier: MIT
#include <lumora/defaults.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <map>
#include <string>

#include "lineart_engine.h"
#include "lineart_fixture.h"
#include "lineart_settings.h"
#include "lumora/screensaver_view.h"

using namespace lineart;

namespace {
// Takes the store folders' variables away for its lifetime, when asked to.
class NoStoreFolder {
public:
    // When not active, the object changes nothing and its destructor does nothing either.
    explicit NoStoreFolder(bool active) {
        if (!active) return;
        for (Saved& s : saved_) {
            // The value is copied into a string before unsetenv, which may invalidate the pointer
            // getenv returned. The comma keeps both assignments under the if; had tells a variable
            // set to an empty value from one that was not set.
            if (const char* value = std::getenv(s.name)) s.value = value, s.had = true;
            unsetenv(s.name);
        }
        active_ = true;
    }
    ~NoStoreFolder() {
        if (!active_) return;
        // A variable that was unset before stays unset instead of coming back empty.
        for (const Saved& s : saved_)
            if (s.had) setenv(s.name, s.value.c_str(), 1);
        // The cache is dropped after the variables are back, so the next lookup works from the
        // restored folders.
        ScreenSaverDefaults::resetCache();
    }

private:
    struct Saved {
        const char* name;
        std::string value;
        bool had = false;
    };
    Saved saved_[2] = {{"XDG_CONFIG_HOME", {}, false}, {"HOME", {}, false}};
    bool active_ = false;
};
}  // namespace

TEST(LineArtSettings, StoredValuesOrTheDefaultsOfTheirCase) {
    struct Case {
        const char* name;
        bool haveStore;
        std::map<std::string, float> stored;
        float lines, color, speed, shadow, polygon, colorChange;
    };
    // Having no store and having an empty one are different cases: the shadow count is 5 without a
    // store, but 2 when the store exists and lacks the key. Missing keys get their defaults one by
    // one, so stored and default values can mix.
    const Case cases[] = {
        {"no store at all", false, {}, 5, 0, 0.2f, 5, 0, 0},
        {"store never written", true, {}, 5, 0, 0.2f, 2, 0, 0},
        {"some keys stored", true, {{"lines", 40}, {"colorchange", 1}}, 40, 0, 0.2f, 2, 0, 1},
        {"every key stored",
         true,
         {{"lines", 12}, {"color", 1}, {"speed", 0.05f}, {"shadow", 30}, {"polygon", 1}, {"colorchange", 1}},
         12, 1, 0.05f, 30, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings settings;
        // Without a folder for stores there is no store at all.
        NoStoreFolder noStore(!c.haveStore);
        // Without this, the lookup below could return a store cached by the previous case.
        ScreenSaverDefaults::resetCache();
        if (c.haveStore) {
            ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
            ASSERT_NE(store, nullptr);
            for (const auto& [key, value] : c.stored) store->setFloat(value, key);
        } else {
            ASSERT_EQ(ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName), nullptr);
        }
        std::unique_ptr<ScreenSaverView> view = makeModuleView("lineart");
        // No case expects -1, so a setting that initWithFrame fails to load can't pass by keeping
        // its value from the case before.
        gLines = gColor = gSpeed = gShadowLines = gPolygon = gColorChange = -1;
        view->initWithFrame({0, 0, 64, 48}, false);
        EXPECT_EQ(gLines, c.lines);
        EXPECT_EQ(gColor, c.color);
        EXPECT_EQ(gSpeed, c.speed);
        EXPECT_EQ(gShadowLines, c.shadow);
        EXPECT_EQ(gPolygon, c.polygon);
        EXPECT_EQ(gColorChange, c.colorChange);
    }
}

TEST_F(LineArtTest, DefaultSpeedGivesAFrameEveryTenthOfASecond) {
    // The interval is 0.3 less the speed: 0.2 gives 0.1 seconds and 0.25 gives 0.05. It is worked
    // out from the live setting, with no restart in between.
    EXPECT_NEAR(view.animationTimeInterval(), 0.1, 1e-6);
    gSpeed = 0.25f;
    EXPECT_NEAR(view.animationTimeInterval(), 0.05, 1e-6);
}

TEST_F(LineArtTest, SheetShowsTheLiveValues) {
    // These values differ from the defaults, so a sheet filled with defaults would fail; only
    // polygon is left at its default of 0.
    gLines = 42;
    gShadowLines = 7;
    gSpeed = 0.15f;
    gColor = 1;
    gColorChange = 1;
    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->controlForKey("lines")->floatValue(), 42);
    EXPECT_EQ(sheet->controlForKey("shadow")->floatValue(), 7);
    EXPECT_FLOAT_EQ(sheet->controlForKey("speed")->floatValue(), 0.15f);
    EXPECT_EQ(sheet->controlForKey("color")->floatValue(), 1);
    EXPECT_EQ(sheet->controlForKey("polygon")->floatValue(), 0);
    EXPECT_EQ(sheet->controlForKey("colorchange")->selectedTag(), 1);
}

TEST_F(LineArtTest, SheetKeepsEverySettingWithinWhatTheEngineHandles) {
    struct Case {
        const char* key;
        float entered;
        float* setting;
        float lowest, highest;
    };
    // Equal bounds ask for one exact value, so 900 lines must become 500. The speed gets a range,
    // as it only has to stay below 0.3, where the frame interval would reach zero.
    const Case cases[] = {
        {"lines", 900, &gLines, 500, 500},
        {"lines", -3, &gLines, 1, 1},
        {"shadow", 250, &gShadowLines, 100, 100},
        {"shadow", 0, &gShadowLines, 1, 1},
        {"speed", 0.5f, &gSpeed, 0.0f, 0.2999f},
    };
    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.entered));
        Control* control = sheet->controlForKey(c.key);
        ASSERT_NE(control, nullptr);
        control->setFloatValue(c.entered);
        ASSERT_TRUE(control->sendAction());
        EXPECT_GE(*c.setting, c.lowest);
        EXPECT_LE(*c.setting, c.highest);
    }
    // The speed case comes last, so the interval is read with the speed at the limit the sheet
    // allows, where it is shortest.
    EXPECT_GT(view.animationTimeInterval(), 0.0);
}

TEST_F(LineArtTest, OkStoresAllSixKeysAndRestartsTheFigure) {
    // These frames move DrawNo away from its starting value, so finding kCurrent - 1 after OK
    // shows a restart.
    for (int k = 0; k < 10; ++k) view.animateOneFrame();
    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* lines = sheet->controlForKey("lines");
    lines->setFloatValue(9);
    lines->sendAction();
    Control* colorChange = sheet->controlForKey("colorchange");
    colorChange->selectCellWithTag(1);
    colorChange->sendAction();
    EXPECT_EQ(gLines, 9);  // live before OK
    EXPECT_EQ(gColorChange, 1);

    Control* ok = sheet->controlNamed("okButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->sendAction());
    EXPECT_TRUE(sheet->ended());
    EXPECT_EQ(DrawNo, kCurrent - 1);

    // Dropping the cache makes the lookup read what was really stored, not the object the sheet
    // wrote to.
    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    // Only lines and colorchange were edited; the other four keys must be written too, with the
    // values in force.
    const std::map<std::string, float> expected = {{"lines", 9}, {"color", 0}, {"speed", 0.2f},
                                                   {"shadow", 2}, {"polygon", 0}, {"colorchange", 1}};
    EXPECT_EQ(store->values().size(), expected.size());
    for (const auto& [key, value] : expected) {
        // Color and polygon are expected to be 0, so the key's presence is checked apart from its
        // value.
        ASSERT_TRUE(store->objectForKey(key)) << key;
        EXPECT_EQ(store->floatForKey(key), value) << key;
    }
    // The first frame after a restart draws a single figure, hence 9 segments and not 18.
    EXPECT_EQ(drawNextFrame().lineSegments, 9);
}

TEST_F(LineArtTest, NothingIsStoredUntilTheSheetIsClosed) {
    Control* lines = view.configureSheet()->controlForKey("lines");
    lines->setFloatValue(30);
    lines->sendAction();
    // Neither the control's action nor a drawn frame may write to the store; only the live setting
    // changes.
    view.animateOneFrame();
    EXPECT_EQ(gLines, 30);
    ScreenSaverDefaults::resetCache();
    EXPECT_TRUE(ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName)->values().empty());
}

TEST_F(LineArtTest, SheetSelectsTheColourCellByTheTruncatedSetting) {
    // A hand-edited store can hold any float; one that fits no int matches no
    // cell and the first stays selected.
    const struct {
        float stored;
        int column;
    } cases[] = {{1.7f, 1}, {0.4f, 0}, {-0.9f, 0}, {1e10f, 0}, {-1e10f, 0}, {std::nanf(""), 0}};
    // Truncation goes towards zero, so 1.7 selects column 1 and -0.9 selects column 0, where
    // rounding down would give -1. Converting NaN or a float beyond int's range is undefined in
    // C++, so such values need a range check before the conversion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        gColorChange = c.stored;
        Window* sheet = view.configureSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->controlForKey("colorchange")->selectedColumn(), c.column);
    }
}
