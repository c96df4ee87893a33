// SPDX-License-Identifier: MIT
// A shell's life: set-up, wait, rise, burst, rest, and round again.
#include <cmath>
#include <cstdlib>

#include "fireworks_fixture.h"

using namespace fireworks;
using fireworks_test::EngineTest;

namespace {

// Frames until shell 0 leaves the state it is in.
int framesInState(int limit = 1000) {
    const int state = Hanabi[0][0].state;
    int frames = 0;
    while (Hanabi[0][0].state == state && frames < limit) {
        checkLevel(0);
        ++frames;
    }
    return frames;
}

}  // namespace

TEST_F(EngineTest, AWaitOfCLastsCPlusOneFrames) {
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u}) {
        SCOPED_TRACE(seed);
        std::memset(Hanabi, 0, sizeof Hanabi);
        std::srand(seed);
        EXPECT_EQ(checkLevel(0), 0);
        ASSERT_EQ(Hanabi[0][0].state, 1);
        const int c = Hanabi[0][0].counter;
        EXPECT_EQ(framesInState(), c + 1);
        EXPECT_EQ(Hanabi[0][0].state, 2);
        EXPECT_EQ(Hanabi[0][0].counter, 0);
    }
    // The rest after a burst: checkLevel reports the frame it ends.
    Hanabi[0][0].state = 4;
    Hanabi[0][0].counter = 7;
    for (int frame = 1; frame <= 7; ++frame) EXPECT_EQ(checkLevel(0), 0) << frame;
    EXPECT_EQ(checkLevel(0), 1);
    EXPECT_EQ(Hanabi[0][0].state, 0);
}

TEST_F(EngineTest, ARiseLasts16Or17FramesAndBurstsWhereTheHeadStopped) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::memset(Hanabi, 0, sizeof Hanabi);
        std::srand(seed);
        Hanabi_Init(0);
        HanabiSpark& head = Hanabi[0][0];
        const float startSpeed = head.speed;
        head.state = 2;
        const int frames = framesInState();
        EXPECT_TRUE(frames == 16 || frames == 17) << frames;
        ASSERT_EQ(head.state, 3);
        // Each step is three quarters of the last: the head climbs 4 s (1 - 0.75^n).
        EXPECT_NEAR(head.y + 1, 4 * startSpeed * (1 - std::pow(0.75, frames)), 1e-4);
        EXPECT_GE(head.y, 0.59f);
        EXPECT_LE(head.y, 1.0f);
        EXPECT_EQ(head.red, 1.0f);
        EXPECT_EQ(head.green, 0.0f);
        for (int i = 1; i < head.sparkCount; ++i) {
            const HanabiSpark& s = Hanabi[0][i];
            ASSERT_TRUE(s.x == head.x && s.y == head.y && s.z == head.z && s.prevY == head.prevY) << i;
        }
    }
}

// The burst goes on while any spark is lit, each spark for life - 1 frames,
// so it lasts as many frames as its longest life; then the shell rests.
TEST_F(EngineTest, ABurstLastsAsLongAsItsLongestLivedSpark) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::memset(Hanabi, 0, sizeof Hanabi);
        std::srand(seed);
        Hanabi_Init(0);
        HanabiSpark& head = Hanabi[0][0];
        int longest = 0;
        for (int i = 1; i < head.sparkCount; ++i) longest = std::max(longest, Hanabi[0][i].life);
        head.state = 3;
        head.burstSound = 0;
        EXPECT_EQ(framesInState(), longest);
        EXPECT_EQ(head.state, 4);
        EXPECT_GE(head.counter, 0);
        EXPECT_LT(head.counter, 100);
    }
}

TEST_F(EngineTest, SparksFlyOutSlowDownAndSink) {
    // One spark of a kind-4 fan, straight along +x and level.
    HanabiSpark& head = Hanabi[0][0];
    head.kind = 4;
    head.sparkCount = 2;
    HanabiSpark& s = Hanabi[0][1];
    s = HanabiSpark{};
    s.speed = 0.1f;
    s.life = 30;
    EXPECT_FALSE(Hanabi_Bomb(0));
    EXPECT_FLOAT_EQ(s.x, 0.1f);
    EXPECT_FLOAT_EQ(s.y, -0.015f);
    EXPECT_FLOAT_EQ(s.speed, 0.09f);
    EXPECT_EQ(s.life, 29);
    // Kind 5 keeps where each spark was; the others leave prev alone.
    head.kind = 5;
    EXPECT_FALSE(Hanabi_Bomb(0));
    EXPECT_FLOAT_EQ(s.prevX, 0.1f);
    EXPECT_FLOAT_EQ(s.prevY, -0.015f);
    head.kind = 0;
    const float before = s.prevX;
    EXPECT_FALSE(Hanabi_Bomb(0));
    EXPECT_EQ(s.prevX, before);
    EXPECT_FLOAT_EQ(s.y, -0.015f - 0.015f - 0.02f);
    // A spark whose life has run out goes unseen and ends the burst.
    s.life = 1;
    EXPECT_TRUE(Hanabi_Bomb(0));
}

TEST_F(EngineTest, ShellsInPlayAreTheWholeShellsOfTheSettingUpToTen) {
    const struct {
        float setting;
        int shells;
    } cases[] = {{-3, 0}, {0, 0}, {0.99f, 0}, {1, 1}, {4.7f, 4}, {10, 10}, {25, 10}, {1e30f, 10}, {NAN, 0}};
    for (const auto& c : cases) {
        gHanabi = c.setting;
        EXPECT_EQ(shellsInPlay(), c.shells) << c.setting;
    }
}
