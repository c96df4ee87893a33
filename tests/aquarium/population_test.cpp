// SPDX-License-Identifier: MIT
// Filling the tank: how many slots, which kinds, and the order of the draws.
#include "fish_settings.h"
#include "fish_tank.h"
#include "tank_fixture.h"
#include "texture_cache.h"

using namespace aquarium;

using Population = TankTest;

namespace {
void switchAllKindsOff() {
    for (float* s : {&gA, &gB, &gC, &gD, &gE, &gF, &gG, &gH, &gX, &gSHARK, &gMANTA}) *s = 0.0f;
}
int liveSlots() {
    int n = 0;
    for (const fishrec& f : fishdata) n += f.flgUse != 0;
    return n;
}
}  // namespace

TEST_F(Population, CountZeroUsesNoSlotAndDrawsNothing) {
    gCount = 0;
    script({});
    for (int tick = 0; tick < 5; ++tick) FISH_step();
    EXPECT_EQ(liveSlots(), 0);
    EXPECT_EQ(drawsMade(), 0u);
    EXPECT_TRUE(loads.empty());
}

TEST_F(Population, CountTwentyFourFillsEverySlotInTheFirstTick) {
    gCount = 24;
    scriptForever(13);  // side 1, no toaster, kind 13 mod 12 = B, y -1.67, z -1
    FISH_step();
    EXPECT_EQ(liveSlots(), 24);
    EXPECT_EQ(drawsMade(), 24u * 5u);
    for (const fishrec& f : fishdata) {
        EXPECT_EQ(f.kind, kKindB);
        EXPECT_EQ(f.angle, 270.0f);
        EXPECT_EQ(f.z, -1.0f);
    }
}

TEST_F(Population, CountOneReplacesItsCreatureTheTickAfterItLeaves) {
    gCount = 1;
    script({0, 1, 0, 180, 0});  // left edge, no toaster, A, y 0, z 0
    FISH_step();
    fishrec& f = fishdata[0];
    ASSERT_EQ(f.flgUse, 1);
    EXPECT_EQ(f.kind, kKindA);
    EXPECT_EQ(f.angle, 90.0f);
    EXPECT_EQ(fishdata[1].flgUse, 0);

    f.x = 2.695f;  // about to swim out on the right
    script({});
    FISH_step();
    EXPECT_EQ(f.flgUse, 0);
    EXPECT_EQ(flgTexture[f.frame], 1);  // its frame still counts as shown
    EXPECT_EQ(drawsMade(), 0u);

    script({1, 1, 6, 0, 10});  // right edge, no toaster, G, y -1.8, z -1
    FISH_step();
    EXPECT_EQ(f.flgUse, 1);
    EXPECT_EQ(f.kind, kKindG);
    EXPECT_EQ(f.state, 2);
    EXPECT_EQ(f.z, -1.0f);
    EXPECT_EQ(drawsLeft(), 0u);
}

TEST_F(Population, DrawsSideThenToasterThenKindUntilAllowedThenYThenZ) {
    switchAllKindsOff();
    gSHARK = 1;
    gCount = 2;
    // Slot 0: right edge, no toaster, A (off) and D (off) redrawn, shark, y 1.79, z -2.
    // Slot 1: left edge, no toaster, the bubble is always allowed, y -1.8, z 0,
    //         then the bubble's own x and y.
    script({1, 5, 0, 3, 9, 359, 29, 0, 999, 11, 0, 9, 3000, 500});
    gCount = 2;
    FISH_step();
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(fishdata[0].kind, kKindShark);
    EXPECT_EQ(fishdata[0].angle, 270.0f);
    EXPECT_EQ(fishdata[0].z, -2.0f);
    EXPECT_NEAR(fishdata[0].y, 1.79f, 1e-4f);
    EXPECT_EQ(fishdata[1].kind, kKindBubble);
    EXPECT_NEAR(fishdata[1].x, 0.5f, 1e-6f);
    EXPECT_NEAR(fishdata[1].y, -0.5f + 0.01f, 1e-6f);  // started at -0.5, one tick up
}

TEST_F(Population, WithEveryKindOffOnlyTheRareToasterStarts) {
    switchAllKindsOff();
    gCount = 3;
    // Slot 0 wins the 1-in-1000 draw; the other two draw side and toaster only.
    script({0, 2000, 200, 15, 1, 7, 0, 999});
    FISH_step();
    EXPECT_EQ(drawsLeft(), 0u);
    EXPECT_EQ(fishdata[0].kind, kKindToaster);
    EXPECT_EQ(fishdata[0].flgUse, 1);
    EXPECT_EQ(fishdata[1].flgUse, 0);
    EXPECT_EQ(fishdata[2].flgUse, 0);
}

TEST_F(Population, StartSetsTheKindsStartingValuesAndKeepsStaleHoldAndPacing) {
    struct Case {
        int kind;
        float x;
        float angle;
        int state;
        float z;
        float speed;
    };
    const Case cases[] = {
        {kKindA, -2.69f, 90.0f, 1, -1.0f, 0.01f},     {kKindC, -2.69f, 100.0f, 1, 1.0f, 0.01f},
        {kKindC, 2.69f, 260.0f, 1, 1.0f, 0.01f},      {kKindD, 2.69f, 250.0f, 1, -1.0f, 0.005f},
        {kKindF, 2.69f, 270.0f, 1, -1.0f, 0.0025f},   {kKindG, -2.69f, 90.0f, 2, -1.0f, 0.005f},
        {kKindShark, 2.69f, 270.0f, 1, -1.0f, 0.005f}, {kKindToaster, -2.69f, 90.0f, 1, -1.0f, 0.01f},
    };
    gCount = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FISH_init();
        fishdata[0].flgStop = 1;
        fishdata[0].subStep = 2;
        script({});
        FISH_start(c.x, 0.5f, -1.0f, c.kind);
        const fishrec& f = fishdata[0];
        EXPECT_EQ(f.flgUse, 1);
        EXPECT_EQ(f.angle, c.angle);
        EXPECT_EQ(f.state, c.state);
        EXPECT_EQ(f.z, c.z);
        EXPECT_EQ(f.speed, c.speed);
        EXPECT_EQ(f.timer, 100);
        EXPECT_EQ(f.step, 0);
        EXPECT_EQ(f.flgStop, 1);
        EXPECT_EQ(f.subStep, 2);
    }

    FISH_init();
    script({725});
    FISH_start(2.69f, 0.0f, 0.0f, kKindX);
    EXPECT_EQ(fishdata[0].state, 2);
    EXPECT_EQ(fishdata[0].phase, 5.0f);  // 725 mod 360

    script({});  // the only slot is taken: nothing starts, nothing is drawn
    FISH_start(-2.69f, 0.0f, 0.0f, kKindX);
    EXPECT_EQ(fishdata[1].flgUse, 0);
    EXPECT_EQ(drawsMade(), 0u);
}
