// SPDX-License-Identifier: MIT
// The pattern tables and the two rules every behaviour plays them by.
#include "fish_behaviour.h"
#include "fish_patterns.h"
#include "frame_registry.h"
#include "tank_fixture.h"

using namespace aquarium;

namespace {

// Keeps each table beside its printable name, because the test below uses the name twice: to label
// failures and to pick out the tables that may contain a gap.
struct NamedPattern {
    const char* name;
    Pattern pattern;
};

const NamedPattern kAllPatterns[] = {
    {"patA01", patA01}, {"patA02", patA02}, {"patA03", patA03}, {"patA04", patA04}, {"patA05", patA05},
    {"patA06", patA06}, {"patA07", patA07}, {"patA08", patA08}, {"patA10", patA10}, {"patB01", patB01},
    {"patB02", patB02}, {"patB04", patB04}, {"patC01", patC01}, {"patC02", patC02}, {"patC03", patC03},
    {"patC04", patC04}, {"patC05", patC05}, {"patC06", patC06}, {"patC07", patC07}, {"patD01", patD01},
    {"patD05", patD05}, {"patD06", patD06}, {"patD10", patD10}, {"patD11", patD11}, {"patE01", patE01},
    {"patE02", patE02}, {"patE03", patE03}, {"patE04", patE04}, {"patE05", patE05}, {"patE06", patE06},
    {"patE07", patE07}, {"patE08", patE08}, {"patF01", patF01}, {"patF02", patF02}, {"patF03", patF03},
    {"patF04", patF04}, {"patF05", patF05}, {"patF06", patF06}, {"patF07", patF07}, {"patF08", patF08},
    {"patF09", patF09}, {"patF10", patF10}, {"patG01", patG01}, {"patG02", patG02}, {"patG03", patG03},
    {"patG04", patG04}, {"patG06", patG06}, {"patG08", patG08}, {"patH01", patH01}, {"patH02", patH02},
    {"patH04", patH04}, {"patH05", patH05}, {"patH06", patH06}, {"patX01", patX01}, {"patX02", patX02},
    {"patX03", patX03}, {"patX04", patX04}, {"patX06", patX06}, {"patShark01", patShark01},
    {"patShark02", patShark02}, {"patShark03", patShark03}, {"patShark04", patShark04},
    {"patManta01", patManta01}, {"patManta02", patManta02}, {"patManta03", patManta03},
    {"patManta05", patManta05}, {"patBublle02", patBublle02}, {"patBublle03", patBublle03},
    {"patBublle04", patBublle04}, {"patTOASTER01", patTOASTER01},
};

}  // namespace

// Walks each table once, checking its terminator, the resource behind each frame and the places
// where frame numbers do not rise by one.
TEST(PatternTables, RunsAreConsecutiveExceptTheThreeGapsAndEveryFrameHasAPicture) {
    for (const NamedPattern& p : kAllPatterns) {
        SCOPED_TRACE(p.name);
        // Reads one entry past the counted length, so a table must hold length + 1 entries, with
        // kPatternEnd in the last. The terminator is not counted as a frame and gets no resource
        // check.
        EXPECT_EQ(p.pattern.frames[p.pattern.length], kPatternEnd);
        std::vector<std::pair<int, int>> jumps;
        for (int i = 0; i < p.pattern.length; ++i) {
            const int f = p.pattern.frames[i];
            EXPECT_TRUE(frameResourceName(f).has_value()) << "frame " << f << " has no resource";
            // A gap is stored as the pair of frames on either side of it. The first entry has no
            // predecessor, hence the i > 0 test.
            if (i > 0 && f != p.pattern.frames[i - 1] + 1) jumps.emplace_back(p.pattern.frames[i - 1], f);
        }
        const std::string name = p.name;
        // The whole list of jumps is compared, so a listed table must have exactly its one gap:
        // patC03 goes from 232 straight to 234, and a second jump or a missing one fails. A table
        // not named here must have none.
        if (name == "patC03") {
            EXPECT_EQ(jumps, (std::vector<std::pair<int, int>>{{232, 234}}));
        } else if (name == "patF10") {
            EXPECT_EQ(jumps, (std::vector<std::pair<int, int>>{{732, 734}}));
        } else if (name == "patBublle04") {
            EXPECT_EQ(jumps, (std::vector<std::pair<int, int>>{{1229, 1300}}));
        } else {
            EXPECT_TRUE(jumps.empty());
        }
    }
}

using PlayRule = TankTest;

// Ten ticks over a ten-entry pattern give frames 10 to 18 and then 0: the tick that would show 19
// already changes the state and shows the new pattern's first frame.
TEST_F(PlayRule, OneShotStateShowsAllButItsLastFrameThenTheNextStatesFirst) {
    place(0, kKindA, 2, 0.0f, 0.0f, 90.0f);  // flourish, patA02: 10 frames
    std::vector<int> expected = framesFrom(10, 18);
    expected.push_back(0);  // first entry of patA01, back in state 1
    EXPECT_EQ(run(FISH_stepA, 10), expected);
    EXPECT_EQ(fishdata[0].state, 1);
    EXPECT_EQ(drawsMade(), 0u);
}

// Unlike a one-shot state, the loop does show its last entry: ten ticks cover frames 0 to 9 and
// the eleventh is back at 0.
TEST_F(PlayRule, SwimmingLoopShowsAllItsFramesThenWraps) {
    place(0, kKindA, 1, 0.0f, 0.0f, 90.0f);  // timer 100: no choices yet
    std::vector<int> expected = framesFrom(0, 9);
    expected.push_back(0);
    EXPECT_EQ(run(FISH_stepA, 11), expected);
    EXPECT_EQ(drawsMade(), 0u);
}

// The twenty ticks split into 10 + 9 + 1. The first pass stays, so it shows 135. The second
// leaves, so it stops at 134 and the last tick shows frame 0 of state 1.
TEST_F(PlayRule, StateLeftOnlyByChanceShowsItsLastFrameWhenItStays) {
    place(0, kKindA, 10, 0.0f, 0.0f, 90.0f);  // spurt, patA10: 126-135
    script({7, 0});  // first end: r mod 10 = 7 stays; second end: 0 leaves
    std::vector<int> expected = framesFrom(126, 135);
    const std::vector<int> second = framesFrom(126, 134);
    expected.insert(expected.end(), second.begin(), second.end());
    expected.push_back(0);
    EXPECT_EQ(run(FISH_stepA, 20), expected);
    EXPECT_EQ(fishdata[0].state, 1);
    EXPECT_EQ(drawsLeft(), 0u);
}
