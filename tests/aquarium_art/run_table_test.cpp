// SPDX-License-Identifier: MIT
// The run table against the tank: the same pictures under the same names,
// and every pattern the behaviours play drawn as one run in play order.

#include <gtest/gtest.h>

#include <set>

#include "aquarium_runs.h"
#include "fish_patterns.h"
#include "frame_registry.h"

namespace {

using lumora_art::aquarium::aquariumRuns;
using lumora_art::aquarium::Play;
using ArtRun = lumora_art::aquarium::Run;

// Holds the artwork's run table to the tank's own tables, first frame by frame and then pattern by
// pattern. The frame tests compare names and make sure that no frame belongs to two runs. The
// pattern tests share kPlayed, which ties a pattern to the run of the same name: one test checks
// the runs listed there, the other expects the remaining runs to be spare. A newly played pattern
// therefore needs a row in kPlayed as well as a run.
TEST(AquariumRunTable, NamesEveryRegisteredFrameAndNothingElse) {
    int named = 0;
    for (int f = 0; f < aquarium::kFrameIndices; ++f) {
        // A frame without a resource becomes the empty string, so one comparison covers both named
        // and unnamed frames.
        const std::string expected = aquarium::frameResourceName(f).value_or("");
        EXPECT_EQ(lumora_art::aquarium::aquariumResourceName(f), expected) << "frame " << f;
        // Exactly the registered frames have a run, so exactly they are drawn.
        EXPECT_EQ(lumora_art::aquarium::runOf(f).run != nullptr, !expected.empty()) << "frame " << f;
        named += !expected.empty();
    }
    // The comparisons above would also pass if both sides had lost the same name; the total
    // catches that.
    EXPECT_EQ(named, aquarium::kRegisteredFrames);
}

// insert reports false for a frame already in the set, so a frame repeated inside one run fails
// just as one shared by two runs does.
TEST(AquariumRunTable, RunsDoNotOverlap) {
    std::set<int> seen;
    for (const ArtRun& run : aquariumRuns())
        for (int f : lumora_art::aquarium::runFrames(run)) EXPECT_TRUE(seen.insert(f).second) << run.name << " " << f;
}

// One row of kPlayed. The name is the lookup key and has to equal the run's name exactly, while
// shownPerLoop is written by hand so that the run table is checked against an independent number.
struct PlayedPattern {
    const char* name;
    aquarium::Pattern pattern;
    int shownPerLoop;  // 0 for one-shots
};

// Every pattern the behaviours play, and how many of its pictures one pass
// shows: all of them for a fish's loop, all but the last for the shark's,
// the manta's and the bubbles', whose end test restarts the pattern early.
const PlayedPattern kPlayed[] = {
    {"patA01", aquarium::patA01, 10}, {"patA02", aquarium::patA02, 0}, {"patA03", aquarium::patA03, 0},
    {"patA04", aquarium::patA04, 0},  {"patA05", aquarium::patA05, 0}, {"patA06", aquarium::patA06, 9},
    {"patA07", aquarium::patA07, 11}, {"patA08", aquarium::patA08, 0}, {"patA10", aquarium::patA10, 10},
    {"patB01", aquarium::patB01, 10}, {"patB02", aquarium::patB02, 0}, {"patB04", aquarium::patB04, 21},
    {"patC01", aquarium::patC01, 13}, {"patC02", aquarium::patC02, 0}, {"patC03", aquarium::patC03, 12},
    {"patC04", aquarium::patC04, 0},  {"patC05", aquarium::patC05, 0}, {"patC06", aquarium::patC06, 9},
    {"patC07", aquarium::patC07, 0},  {"patD01", aquarium::patD01, 11}, {"patD05", aquarium::patD05, 0},
    {"patD06", aquarium::patD06, 10}, {"patD10", aquarium::patD10, 0}, {"patD11", aquarium::patD11, 0},
    {"patE01", aquarium::patE01, 10}, {"patE02", aquarium::patE02, 0}, {"patE03", aquarium::patE03, 0},
    {"patE04", aquarium::patE04, 0},  {"patE05", aquarium::patE05, 0}, {"patE06", aquarium::patE06, 11},
    {"patE07", aquarium::patE07, 0},  {"patE08", aquarium::patE08, 0}, {"patF01", aquarium::patF01, 10},
    {"patF02", aquarium::patF02, 0},  {"patF03", aquarium::patF03, 0}, {"patF04", aquarium::patF04, 0},
    {"patF05", aquarium::patF05, 0},  {"patF06", aquarium::patF06, 10}, {"patF07", aquarium::patF07, 0},
    {"patF08", aquarium::patF08, 10}, {"patF09", aquarium::patF09, 0}, {"patF10", aquarium::patF10, 0},
    {"patG01", aquarium::patG01, 10}, {"patG02", aquarium::patG02, 10}, {"patG03", aquarium::patG03, 0},
    {"patG04", aquarium::patG04, 11}, {"patG06", aquarium::patG06, 0}, {"patG08", aquarium::patG08, 0},
    {"patH01", aquarium::patH01, 11}, {"patH02", aquarium::patH02, 0}, {"patH04", aquarium::patH04, 12},
    {"patH05", aquarium::patH05, 12}, {"patH06", aquarium::patH06, 0}, {"patX01", aquarium::patX01, 21},
    {"patX02", aquarium::patX02, 21}, {"patX03", aquarium::patX03, 22}, {"patX04", aquarium::patX04, 20},
    {"patX06", aquarium::patX06, 21}, {"patShark01", aquarium::patShark01, 9},
    {"patShark02", aquarium::patShark02, 0}, {"patShark03", aquarium::patShark03, 9},
    {"patShark04", aquarium::patShark04, 0}, {"patManta01", aquarium::patManta01, 9},
    {"patManta02", aquarium::patManta02, 0}, {"patManta03", aquarium::patManta03, 0},
    {"patManta05", aquarium::patManta05, 9}, {"patBublle02", aquarium::patBublle02, 39},
    {"patBublle03", aquarium::patBublle03, 41}, {"patBublle04", aquarium::patBublle04, 36},
    {"patTOASTER01", aquarium::patTOASTER01, 12},
};

TEST(AquariumRunTable, EveryPlayedPatternIsOneRunInPlayOrder) {
    for (const PlayedPattern& played : kPlayed) {
        SCOPED_TRACE(played.name);
        // The pointer is used after the search loop, so aquariumRuns() has to hand out a lasting
        // table, not a temporary copy. With two runs of one name the later one would be taken.
        const ArtRun* found = nullptr;
        for (const ArtRun& run : aquariumRuns())
            if (std::string(run.name) == played.name) found = &run;
        // Must be an ASSERT, since the lines below dereference the pointer. It also ends the test,
        // so patterns further down the table go unchecked until this one is found.
        ASSERT_NE(found, nullptr);
        // Copied into a vector so that one comparison covers the length, the frames and their
        // order.
        const std::vector<int> frames(played.pattern.frames, played.pattern.frames + played.pattern.length);
        EXPECT_EQ(lumora_art::aquarium::runFrames(*found), frames);
        if (played.shownPerLoop == 0) {
            EXPECT_EQ(found->play, Play::OneShot);
        } else {
            EXPECT_EQ(found->play, Play::Loop);
            // A shownInLoop of 0 means that the whole run is shown: a run of 10 frames gives 10
            // with 0 stored, and 9 with 9 stored.
            const int shown = found->shownInLoop ? found->shownInLoop : static_cast<int>(frames.size());
            EXPECT_EQ(shown, played.shownPerLoop);
        }
    }
}

TEST(AquariumRunTable, RunsNotPlayedByAnyPatternAreMarkedSpare) {
    std::set<std::string> played;
    for (const PlayedPattern& p : kPlayed) played.insert(p.name);
    // Comparing the two truth values tests both directions: a played run marked Spare fails, and
    // so does an unplayed run marked as a loop or one-shot.
    for (const ArtRun& run : aquariumRuns())
        EXPECT_EQ(run.play == Play::Spare, !played.count(run.name)) << run.name;
}

}  // namespace
