// SPDX-License-Identifier: MIT
// Random play: a motion for each minute of the clock, never the same twice in
// a row, each starting with its start-up.
#include <lumora/clock.h>

#include <set>

#include "message_fixture.h"
#include "motions.h"

using namespace message;

TEST_F(MessageTest, RandomPlayChangesTheMotionAfterEachMinuteAndNeverRepeatsIt) {
    useSimulatedClock(5000.0);
    start("play", 0);
    EXPECT_EQ(atFirst, 0);
    EXPECT_DOUBLE_EQ(randomStartTime, 5000.0);
    int playing = randomPlay;
    ASSERT_GE(playing, 1);
    ASSERT_LE(playing, 5);

    // Nothing changes at exactly 60 seconds; the first frame after does.
    advanceSimulatedClock(60.0);
    runFrames(1);
    EXPECT_EQ(randomPlay, playing);
    advanceSimulatedClock(0.1);
    runFrames(1);
    EXPECT_NE(randomPlay, playing);
    EXPECT_DOUBLE_EQ(randomStartTime, 5060.1);
    EXPECT_EQ(firstRun, 0) << "the new motion ran its start-up";

    std::set<int> seen = {playing};
    for (int minute = 0; minute < 60; ++minute) {
        playing = randomPlay;
        seen.insert(playing);
        for (int second = 0; second < 61; ++second) {
            advanceSimulatedClock(1.0);
            runFrames(1);
        }
        EXPECT_NE(randomPlay, playing) << "minute " << minute;
    }
    EXPECT_EQ(seen.size(), 5u);
    useWallClock();
}

// Changing the type on the open sheet switches at once without a start-up;
// the switched-to motion carries on from its own table.
TEST_F(MessageTest, ChoosingAMotionOnTheSheetSwitchesWithoutAStartUp) {
    start("tiles", 5);
    runFrames(3);
    int count = type5::count;
    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* type = sheet->controlForKey("type");
    type->selectItemAtIndex(3);
    ASSERT_TRUE(type->sendAction());
    EXPECT_FLOAT_EQ(gType, 3.0f);
    runFrames(1);
    EXPECT_EQ(type5::count, count);
    EXPECT_EQ(firstRun, 0);
}
