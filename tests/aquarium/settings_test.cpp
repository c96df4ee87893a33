// SPDX-License-Identifier: MIT
// Reading the aquarium's settings from the store "Fish", and setting them
// the way the sheet's controls do.
#include "fish_settings.h"
#include "lumora/defaults.h"
#include "lumora_test.h"

using namespace aquarium;

namespace {
ScreenSaverDefaults& store() {
    ScreenSaverDefaults* s = ScreenSaverDefaults::defaultsForModuleWithName("Fish");
    EXPECT_NE(s, nullptr);
    return *s;
}
}  // namespace

TEST(FishSettings, DefaultsUnlessScreenIsStored) {
    ScratchSettings scratch;
    store().setFloat(3.0f, "Count");  // without "Screen" this is not read
    readFishSettings();
    EXPECT_EQ(gCount, 12.0f);
    EXPECT_EQ(gVolume, 128.0f);
    EXPECT_EQ(gSHARK, 1.0f);
    EXPECT_EQ(gScreen, 0.0f);

    store().setFloat(1.0f, "Screen");
    readFishSettings();
    EXPECT_EQ(gScreen, 1.0f);
    EXPECT_EQ(gCount, 3.0f);
    EXPECT_EQ(gVolume, 0.0f);  // missing keys read 0 once "Screen" is stored
    EXPECT_EQ(gA, 0.0f);
}

TEST(FishSettings, StoredCountIsHeldWithinTheTank) {
    ScratchSettings scratch;
    store().setFloat(0.0f, "Screen");
    for (const auto& [stored, held] : {std::pair{30.0f, 24.0f}, {-4.0f, 0.0f}, {24.0f, 24.0f}}) {
        store().setFloat(stored, "Count");
        readFishSettings();
        EXPECT_EQ(gCount, held) << "stored " << stored;
    }
}

// A stored size the pop-up cannot show is kept as stored (the view keeps its
// picture where it is; the sheet shows size 0), while `--set Screen=7`, which
// moves the pop-up, is refused.
TEST(FishSettings, StoredScreenOutsideItsChoicesIsKeptButCannotBeSet) {
    ScratchSettings scratch;
    for (float stored : {7.0f, -1.0f, 2.0f, 1.5f}) {
        store().setFloat(stored, "Screen");
        readFishSettings();
        EXPECT_EQ(gScreen, stored);
    }
    std::string error;
    EXPECT_FALSE(applyFishSetting("Screen", 7.0f, &error));
    EXPECT_EQ(error, "setting Screen takes 0, 1 or 2");
}

TEST(FishSettings, OverridesActLikeTheSheetsControls) {
    struct Case {
        const char* key;
        float value;
        bool ok;
        float* variable;
        float result;
    };
    const Case cases[] = {
        {"Count", 30.0f, true, &gCount, 24.0f}, {"Count", 5.9f, true, &gCount, 5.0f},
        {"A", 0.5f, true, &gA, 0.0f},           {"MANTA", 2.0f, true, &gMANTA, 2.0f},
        {"Screen", 2.0f, true, &gScreen, 2.0f}, {"Screen", 3.0f, false, &gScreen, 2.0f},
        {"count", 4.0f, false, &gCount, 5.0f},  {"Wobble", 1.0f, false, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        std::string error;
        EXPECT_EQ(applyFishSetting(c.key, c.value, &error), c.ok);
        EXPECT_EQ(error.empty(), c.ok);
        if (c.variable != nullptr) {
            EXPECT_EQ(*c.variable, c.result);
        }
    }
}

TEST(FishSettings, SlotsInUseFollowTheCount) {
    for (const auto& [count, slots] : {std::pair{0.0f, 0}, {1.0f, 1}, {12.0f, 12}, {24.0f, 24}}) {
        gCount = count;
        EXPECT_EQ(activeSlotCount(), slots);
    }
    gCount = 12.0f;
}
