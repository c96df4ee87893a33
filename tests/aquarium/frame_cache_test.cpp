// SPDX-License-Identifier: MIT
// The frame registry and the per-tick texture cache.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fish_settings.h"
#include "fish_tank.h"
#include "frame_registry.h"
#include "lumora/bundle.h"
#include "lumora_test.h"
#include "tank_fixture.h"
#include "texture_cache.h"

using namespace aquarium;

namespace {

// One cache step in which exactly `shown` frames are on screen.
void cacheStep(const std::vector<int>& shown) {
    // The marks have to fall between the two calls: begin opens the step, and run then settles
    // which frames to load, keep or release from what was marked since.
    beginFrameCacheStep();
    for (int f : shown) markFrameShown(f);
    runFrameCacheStep();
}

void registerAll() {
    // Every index gets the same name, even those that frameResourceName leaves unnamed, because
    // the tests using this compare indices in loads and releases and not paths.
    for (int f = 0; f < kFrameIndices; ++f) REGISTNAME("frame.cmp", f);
}

std::vector<int> sorted(std::vector<int> v) {
    // The vector is taken by value, so sorting leaves the caller's list, such as releases, in the
    // order it was recorded.
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(FrameRegistry, NamesEveryFrameOfTheTableAndNoOther) {
    struct Case {
        int index;
        const char* name;  // nullptr: no frame at this index
    };
    // The indices sit on both sides of the places where the numbering changes: 339 is the last
    // Fish_D_X frame before a gap at 340, 1229 the last bubble before a gap at 1230, and 1407 the
    // last manta with shark following at 1408.
    const Case cases[] = {
        {0, "Fish_A_X PICT0001"},      {10, "Fish_A_X PICT0015"},     {135, "Fish_A_X PICT0164"},
        {197, "Fish_B_X PICT0072"},    {233, "Fish_C_X PICT0041"},    {339, "Fish_D_X PICT0011"},
        {340, nullptr},                {384, "Fish_D_X PICT0073"},    {733, "Fish_F_X PICT0166"},
        {988, "tatunootosigo_X PICT0001"}, {1125, "Toaster_X PICT0012"}, {1126, "Bublle_010001"},
        {1229, "Bublle_040104"},       {1230, nullptr},               {1300, "Bublle_040105"},
        {1328, "manta_01_01"},         {1407, "manta_05_10"},         {1408, "shark_01_01"},
        {1477, "shark_04_20"},         {1478, nullptr},               {1499, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::optional<std::string> name = frameResourceName(c.index);
        if (c.name == nullptr) {
            EXPECT_FALSE(name.has_value());
        } else {
            // An empty optional compares unequal to any string, so a missing name fails here
            // without being dereferenced.
            EXPECT_EQ(name, c.name);
        }
    }
    int named = 0;
    // Each has_value adds 0 or 1. The total catches a name given to an index in a gap that the
    // table above does not sample.
    for (int f = 0; f < kFrameIndices; ++f) named += frameResourceName(f).has_value();
    EXPECT_EQ(named, kRegisteredFrames);
}

TEST(FrameRegistry, RegistersOnlyTheFramesWhosePicturesExist) {
    ScratchDir dir;
    const std::string resources = dir.file("aquarium/Resources");
    ASSERT_TRUE(std::filesystem::create_directories(resources));
    // These are the names of indices 0 and 1477, the first and last named frames, so a scan that
    // stopped early would miss the second.
    for (const char* name : {"Fish_A_X PICT0001", "shark_04_20"}) {
        std::ofstream(resources + "/" + name + ".cmp") << "x";
    }
    Bundle::registerModuleFolder("aquarium", dir.file("aquarium"));
    RegisterGraphicsFilename();
    // The real folder goes back at once, so that later tests in this process find it; the filename
    // table has already been built from the scratch folder.
    Bundle::registerModuleFolder("aquarium", std::string(LUMORA_TEST_MODULE_ROOT) + "/aquarium");

    // This must stop the test on null, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(filename[0], nullptr);
    EXPECT_EQ(std::string(filename[0]), resources + "/Fish_A_X PICT0001.cmp");
    ASSERT_NE(filename[1477], nullptr);
    int registered = 0;
    for (char* entry : filename) registered += entry != nullptr;
    EXPECT_EQ(registered, 2);

    FreeGraphicsFilename();
    EXPECT_EQ(filename[0], nullptr);
}

using FrameCache = TankTest;

TEST_F(FrameCache, LoadsAShownFrameOnceAndReleasesItInItsTenthIdleStep) {
    registerAll();
    cacheStep({5});
    EXPECT_EQ(loads, std::vector<int>{5});
    for (int step = 0; step < 5; ++step) cacheStep({5});
    EXPECT_EQ(loads, std::vector<int>{5});  // shown every step: loaded once

    for (int idle = 1; idle <= 9; ++idle) {
        cacheStep({});
        EXPECT_TRUE(releases.empty()) << "idle step " << idle;
    }
    cacheStep({});
    EXPECT_EQ(releases, std::vector<int>{5});
    EXPECT_EQ(countTexture[5], 0);

    cacheStep({5});  // shown again: loaded again
    EXPECT_EQ(loads, (std::vector<int>{5, 5}));
}

TEST_F(FrameCache, AFrameShownAgainWhileIdleStaysLoaded) {
    registerAll();
    cacheStep({7});
    // Nine idle steps on each side of the showing make 18 in all. Nothing is released only if
    // being shown starts the idle count afresh.
    for (int idle = 0; idle < 9; ++idle) cacheStep({});
    cacheStep({7});
    for (int idle = 0; idle < 9; ++idle) cacheStep({});
    EXPECT_EQ(loads, std::vector<int>{7});
    EXPECT_TRUE(releases.empty());
}

TEST_F(FrameCache, EvictsTheOldestIdleFramesAboveTheLimitButNeverAShownOne) {
    registerAll();
    std::vector<int> oldest = framesFrom(0, 79);
    std::vector<int> older = framesFrom(100, 179);
    cacheStep(oldest);
    cacheStep(older);
    EXPECT_TRUE(releases.empty());  // 80 idle

    // 160 idle now: the oldest bucket goes first, all but its last two entries,
    // which brings the count to 82 and stops the pass.
    std::vector<int> shown = framesFrom(200, 220);
    shown.push_back(3);  // shown again now, though filed as old last step
    cacheStep(shown);
    std::vector<int> expected = framesFrom(0, 79);
    // Frame 3 is on screen, so 79 of the 80 oldest remain as candidates and 159 frames are idle.
    // Dropping 78 and 79 from the list leaves 77 releases, and 159 - 77 = 82.
    expected.erase(std::remove(expected.begin(), expected.end(), 3), expected.end());
    expected.resize(expected.size() - 2);
    EXPECT_EQ(sorted(releases), expected);
    EXPECT_EQ(countNoUseTexture, 82);
    EXPECT_EQ(countTexture[3], 1);
    // The count is 1 in the step that shows a frame and grows by one with each idle step: frames
    // 78 and 79 were shown two steps ago and stand at 3, the older set one step ago and stands at
    // 2.
    EXPECT_EQ(countTexture[78], 3);
    EXPECT_EQ(countTexture[79], 3);
    for (int f : older) EXPECT_EQ(countTexture[f], 2);
}

TEST_F(FrameCache, UnregisteredFramesAreCountedButNeverLoaded) {
    REGISTNAME("one.cmp", 1);
    cacheStep({1, 340});
    EXPECT_EQ(loads, std::vector<int>{1});
    EXPECT_EQ(countTexture[340], 1);
}

TEST_F(FrameCache, TankStepMarksTheFramesOfLiveCreatures) {
    registerAll();
    gCount = 2;
    scriptForever(13);  // two B at the right edge
    FISH_step();
    EXPECT_EQ(loads, std::vector<int>{136});  // both show patB01's first frame
    FISH_step();
    // loads keeps growing, so 136 is still listed from the first step. Its count of 2 below means
    // one idle step, as both creatures have moved on to 137.
    EXPECT_EQ(loads, (std::vector<int>{136, 137}));
    EXPECT_EQ(countTexture[136], 2);
}
