// SPDX-License-Identifier: MIT
// The shark, the manta, the bubbles and the toaster.
#include "fish_behaviour.h"
#include "fish_settings.h"
#include "fish_tank.h"
#include "tank_fixture.h"

using namespace aquarium;

using SeaCreatures = TankTest;

// Checks pacing through the recorded frames: each frame must repeat for its number of ticks before
// the next appears. Swimming gives nine shown frames at three ticks, 27 in all; turning gives 19
// at two ticks, 38 in all.
TEST_F(SeaCreatures, SharkAndMantaShowAFrameThreeTicksOrTwoWhileTurning) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int kind;
        int state;
        int firstFrame;
        int ticksPerFrame;
    };
    const Case cases[] = {
        {"shark swimming", FISH_stepSHARK, kKindShark, 1, 1408, 3},
        {"shark turning", FISH_stepSHARK, kKindShark, 2, 1418, 2},
        {"shark turning back", FISH_stepSHARK, kKindShark, 4, 1458, 2},
        {"manta swimming", FISH_stepMANTA, kKindManta, 1, 1328, 3},
        {"manta turning", FISH_stepMANTA, kKindManta, 2, 1338, 2},
    };
    scriptForever(1);  // every end-of-pattern draw keeps the state
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(0, c.kind, c.state, 0.0f, 0.0f, 90.0f);
        // In this table state 1 stands for the ten-entry swimming patterns, and the other states
        // for turns of twenty entries.
        const int frames = c.state == 1 ? 10 : 20;
        // The last entry is never shown: the end test restarts the pattern first.
        const std::vector<int> expected = repeated(framesFrom(c.firstFrame, c.firstFrame + frames - 2), c.ticksPerFrame);
        EXPECT_EQ(run(c.behaviour, static_cast<int>(expected.size())), expected);
    }
}

// Tilting up moves the angle in opposite directions for the two headings: 270 climbs to 290, while
// 90 falls to 70. Both are 20 degrees from level, and both must return to the exact heading.
TEST_F(SeaCreatures, SharkTiltsUpToItsLimitAndLevelsAtItsHeading) {
    struct Case {
        float heading;
        float top;
    };
    for (const Case c : {Case{270.0f, 290.0f}, Case{90.0f, 70.0f}}) {
        SCOPED_TRACE(c.heading);
        fishrec& f = place(0, kKindShark, 5, 0.0f, 0.0f, c.heading);
        scriptForever(7);  // swimming tilted up, r mod 30 = 7 starts the levelling
        int tickOfClimbEnd = 0;
        float furthest = c.heading;
        // States are noted only when they change, so the list gives the order of the phases, not
        // their length. The 400-tick cap ends the loop if state 0 is never reached.
        std::vector<int> states{5};
        for (int tick = 1; tick <= 400 && f.state != 0; ++tick) {
            FISH_stepSHARK(0);
            // Compares distances from the heading, not raw angles, so the same line finds the peak
            // whether the tilt raises or lowers the angle.
            if (std::abs(f.angle - c.heading) > std::abs(furthest - c.heading)) furthest = f.angle;
            if (f.state != states.back()) states.push_back(f.state);
            if (f.state == 6 && tickOfClimbEnd == 0) tickOfClimbEnd = tick;
        }
        EXPECT_EQ(furthest, c.top);
        EXPECT_EQ(states, (std::vector<int>{5, 6, 7, 0}));
        EXPECT_EQ(f.angle, c.heading);
        EXPECT_EQ(tickOfClimbEnd, 55);  // the second pattern end after the tilt began
    }
}

// The bubble takes its x and y from the two draws, not from the -2.69 and 0 passed in; only z is
// kept. At 0.01 a tick, 450 ticks lift it by 4.5, from -1.999 to 2.501.
TEST_F(SeaCreatures, BubbleFromNearTheFloorRisesOutInAbout450Ticks) {
    gCount = 1;
    script({2500, 1999});  // x = 0, y = -1.999
    FISH_start(-2.69f, 0.0f, -1.0f, kKindBubble);
    fishrec& f = fishdata[0];
    EXPECT_EQ(f.x, 0.0f);
    EXPECT_EQ(f.y, -1.999f);
    EXPECT_EQ(f.z, -1.0f);
    EXPECT_EQ(f.angle, 0.0f);

    scriptForever(0);  // every pattern end picks state 1 again
    int ticks = 0;
    while (f.flgUse != 0 && ticks < 1000) {
        FISH_stepBUBLLE(0);
        ++ticks;
    }
    // The tolerance of one tick leaves room for rounding in the repeated additions.
    EXPECT_NEAR(ticks, 450, 1);
    EXPECT_EQ(f.x, 0.0f);
}

// Placed at step 39, the bubble reaches its pattern end on the next tick. That same tick must make
// the draw, change the state and already show the new pattern's first frame.
TEST_F(SeaCreatures, BubbleDrawsItsNextAnimationAtEachPatternEnd) {
    fishrec& f = place(0, kKindBubble, 1, 0.0f, -2.0f, 0.0f, 39);  // end of patBublle02
    script({2});  // state 1 + 2
    FISH_stepBUBLLE(0);
    EXPECT_EQ(f.state, 3);
    EXPECT_EQ(f.frame, 1221);
    EXPECT_EQ(drawsLeft(), 0u);
}

// All twelve entries from 1114 to 1125 appear, the last included, and the thirteenth tick wraps.
// No script is set, so a draw would also fail inside the scripted source.
TEST_F(SeaCreatures, ToasterLoopsAllTwelveFramesWithoutDrawing) {
    place(0, kKindToaster, 1, 0.0f, 0.0f, 270.0f);
    std::vector<int> expected = framesFrom(1114, 1125);
    expected.push_back(1114);
    EXPECT_EQ(run(FISH_stepTOASTER, 13), expected);
    EXPECT_EQ(drawsMade(), 0u);
}
