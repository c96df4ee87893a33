// SPDX-License-Identifier: MIT
// The fish species: turns, dives, hovering, sinking, and leaving the tank.
#include <cmath>

#include "fish_behaviour.h"
#include "fish_motion.h"
#include "tank_fixture.h"

using namespace aquarium;

using Species = TankTest;

TEST_F(Species, TurnsFlipTheHeadingByExactly180) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int kind;
        int state;
        int endStep;  // the step at which the turn's pattern ends
        float before;
        float after;
    };
    const Case cases[] = {
        {"A right to left", FISH_stepA, kKindA, 4, 21, 90.0f, 270.0f},
        {"A left to right", FISH_stepA, kKindA, 4, 21, 270.0f, 90.0f},
        {"F right to left", FISH_stepF, kKindF, 4, 23, 90.0f, 270.0f},
        {"F left to right", FISH_stepF, kKindF, 4, 23, 270.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(0, c.kind, c.state, 0.0f, 0.0f, c.before, c.endStep);
        c.behaviour(0);
        EXPECT_EQ(fishdata[0].state, 1);
        EXPECT_EQ(fishdata[0].angle, c.after);
    }
}

TEST_F(Species, ATurnStopsFirstThenDriftsTowardsItsNewSide) {
    fishrec& f = place(0, kKindA, 4, 0.0f, 0.0f, 90.0f);
    FISH_stepA(0);  // forward step and backward extra motion cancel
    EXPECT_FLOAT_EQ(f.x, 0.0f);
    EXPECT_EQ(f.flgStop, 1);
    FISH_stepA(0);  // held: only the backward motion
    EXPECT_LT(f.x, -0.0099f);
}

TEST_F(Species, CGoesIntoTheBackgroundAndComesBackFacingItsNewWay) {
    // Heading 100 (right, sinking) at z = 1, at the end of state 5.
    fishrec& f = place(0, kKindC, 5, 0.0f, 0.0f, 100.0f, 25);
    f.z = 1.0f;
    FISH_stepC(0);
    EXPECT_EQ(f.state, 6);
    EXPECT_EQ(f.z, -3.0f);
    EXPECT_EQ(f.angle, 280.0f);  // turned, then the rising slant to the left

    f.step = 8;  // end of patC06
    script({100});  // r mod 100 = 0: turn back
    FISH_stepC(0);
    EXPECT_EQ(f.state, 7);
    EXPECT_EQ(f.z, -1.0f);
    EXPECT_EQ(f.angle, 100.0f);  // 280 + 180 wraps to 100

    f.step = 29;  // end of patC07
    FISH_stepC(0);
    EXPECT_EQ(f.state, 1);
    EXPECT_EQ(f.z, 1.0f);
    EXPECT_EQ(f.angle, 100.0f);
    EXPECT_EQ(drawsLeft(), 0u);
}

TEST_F(Species, HCanStartItsDiveOnlyWhileItsTimerRuns) {
    fishrec& f = place(0, kKindH, 1, 0.0f, 0.0f, 90.0f, 10);  // end of patH01
    f.timer = 50;
    script({2});
    FISH_stepH(0);
    EXPECT_EQ(f.state, 2);

    place(0, kKindH, 1, 0.0f, 0.0f, 90.0f, 10);
    fishdata[0].timer = 1;  // reaches 0 on this tick: too late
    script({});
    FISH_stepH(0);
    EXPECT_EQ(fishdata[0].state, 1);
    EXPECT_EQ(drawsMade(), 0u);
}

TEST_F(Species, SwimmersChooseOnlyOnceTheirTimerHasRunOut) {
    // A swimming A at its pattern end makes no draw until its 100th tick.
    fishrec& f = place(0, kKindA, 1, 0.0f, 0.0f, 90.0f);
    scriptForever(2);  // would start the turn
    for (int tick = 1; tick < 100; ++tick) FISH_stepA(0);
    EXPECT_EQ(f.state, 1);
    EXPECT_EQ(drawsMade(), 0u);
    FISH_stepA(0);  // tick 100: timer 0 at a pattern end
    EXPECT_EQ(f.state, 4);
    EXPECT_EQ(drawsMade(), 1u);
}

TEST_F(Species, DLeavesItsHoverByADrawOnEveryTick) {
    fishrec& f = place(0, kKindD, 4, 0.0f, 0.0f, 110.0f);
    script({50, 99, 3});
    FISH_stepD(0);
    FISH_stepD(0);
    EXPECT_EQ(f.state, 4);
    EXPECT_EQ(f.flgStop, 1);
    FISH_stepD(0);
    EXPECT_EQ(f.state, 3);
    EXPECT_EQ(drawsLeft(), 0u);
}

TEST_F(Species, XRestingSinksWithoutBoundsTestUntilItSwimsAgain) {
    fishrec& f = place(0, kKindX, 1, 0.0f, -2.499f, 90.0f);
    f.flgStop = 1;
    for (int tick = 0; tick < 10; ++tick) {
        const float before = f.y;
        FISH_stepX(0);
        EXPECT_NEAR(before - f.y, 0.0025f, 1e-6f);
    }
    EXPECT_LT(f.y, -2.5f);
    EXPECT_EQ(f.flgUse, 1);

    f.step = 20;  // end of patX01: r mod 10 = 2 swims again
    script({2});
    FISH_stepX(0);
    EXPECT_EQ(f.state, 2);
    FISH_stepX(0);  // the hold written before the change still applies
    EXPECT_EQ(f.flgUse, 1);
    FISH_stepX(0);
    EXPECT_EQ(f.flgUse, 0);
}

TEST_F(Species, OnlyTheForwardStepFreesACreatureThatLeftTheTank) {
    // Crossing the edge in the forward step frees the slot at once.
    fishrec& f = place(0, kKindA, 1, 2.695f, 0.0f, 90.0f);
    FISH_stepA(0);
    EXPECT_EQ(f.flgUse, 0);

    // Pushed out by the spurt's extra motion: alive until the next forward step.
    place(0, kKindA, 10, 2.685f, 0.0f, 90.0f);
    FISH_stepA(0);
    EXPECT_GT(fishdata[0].x, 2.7f);
    EXPECT_EQ(fishdata[0].flgUse, 1);
    FISH_stepA(0);
    EXPECT_EQ(fishdata[0].flgUse, 0);

    // An F sinking in state 6 below the floor goes with the next tick's step.
    place(0, kKindF, 6, 0.0f, -2.498f, 90.0f);
    FISH_stepF(0);
    EXPECT_LT(fishdata[0].y, -2.5f);
    EXPECT_EQ(fishdata[0].flgUse, 1);
    FISH_stepF(0);
    EXPECT_EQ(fishdata[0].flgUse, 0);
}

TEST(ForwardStep, HorizontalHeadingsDriftBecausePiIsTaken314) {
    fishrec right{};
    right.angle = 90.0f;
    right.speed = 0.01f;
    right.flgUse = 1;
    fishrec left = right;
    left.angle = 270.0f;
    EXPECT_GT(forwardStep(right).dy, 0.0f);
    EXPECT_LT(forwardStep(left).dy, 0.0f);
    EXPECT_GT(right.y, 0.0f);
    EXPECT_LT(left.y, 0.0f);
}

// The expected floats below were worked out separately in double precision:
// sines and the bob and jitter sums taken in double, each result rounded to
// float once. Single-precision sines or sums land on neighbouring floats.
TEST_F(Species, StraightCrossingDriftsByTheDoublePrecisionStep) {
    struct Case {
        float x;
        float angle;
        float yWhenGone;
    };
    for (const Case c : {Case{-2.69f, 90.0f, 0.00430016732f}, Case{2.69f, 270.0f, -0.0129004028f}}) {
        SCOPED_TRACE(c.angle);
        fishrec& f = place(0, kKindA, 1, c.x, 0.0f, c.angle);
        scriptForever(99);  // every choice at a pattern end keeps it swimming
        int ticks = 0;
        while (f.flgUse != 0 && ticks < 1000) {
            FISH_stepA(0);
            ++ticks;
        }
        EXPECT_EQ(ticks, 540);
        EXPECT_EQ(f.y, c.yWhenGone);
    }
}

TEST_F(Species, ASlowSwimJittersInDoublePrecision) {
    fishrec& f = place(0, kKindA, 6, 0.01f, 0.0f, 90.0f);
    script({37});  // (37 - 500) / 100000: a jitter to the right
    FISH_stepA(0);
    EXPECT_EQ(f.x, 0.0196299981f);
    EXPECT_EQ(drawsLeft(), 0u);
}

TEST_F(Species, XBobsInDoublePrecisionAndRestartsItsSwingAtEveryPatternEnd) {
    struct Case {
        float phase;
        float offy;
    };
    for (const Case c : {Case{36.0f, -0.00587527547f}, Case{270.0f, 0.00999997184f}}) {
        SCOPED_TRACE(c.phase);
        fishrec& f = place(0, kKindX, 2, 0.0f, 0.0f, 90.0f);
        f.phase = c.phase;
        FISH_stepX(0);
        EXPECT_EQ(f.offy, c.offy);
        EXPECT_EQ(f.phase, c.phase + 18.0f);
    }

    // End of patX02 while the timer still runs: no choice, but the swing restarts.
    fishrec& f = place(0, kKindX, 2, 0.0f, 0.0f, 90.0f, 20);
    f.phase = 90.0f;
    script({});
    FISH_stepX(0);
    EXPECT_EQ(f.state, 2);
    EXPECT_EQ(f.phase, 0.0f);
    EXPECT_EQ(drawsMade(), 0u);
}

TEST_F(Species, EBurstAddsItsMotionAlsoOnTheTickItEnds) {
    fishrec& swimmer = place(1, kKindE, 1, 0.0f, 0.0f, 90.0f);
    FISH_stepE(1);  // moves by one forward step
    fishrec& f = place(0, kKindE, 5, 0.0f, 0.0f, 90.0f, 15);  // end of patE05
    FISH_stepE(0);
    EXPECT_EQ(f.state, 6);
    EXPECT_FLOAT_EQ(f.x, 4.0f * swimmer.x);  // the forward step and three more
}
