// SPDX-License-Identifier: MIT
#include <cmath>

#include "shower_engine.h"
#include "shower_fixture.h"
#include "saverkit/random.h"

using namespace shower;

namespace {
// Steps the shower engine, mostly through its view, and reads the particle, direction and camera
// globals it leaves behind, sometimes after planting values there. In the particle arrays the
// first index is the spray and the second the particle. The helper below tells a newly started
// spray from one in flight: its particles share one point, no vertical speed is negative and every
// speed is under 0.05. The last test compares drawn frames with steps that draw nothing.
bool sprayIsFreshBurst(int i) {
    for (int j = 0; j < kParticles; ++j) {
        if (X[i][j] != X[i][0] || Y[i][j] != Y[i][0] || Z[i][j] != Z[i][0]) return false;
        if (addy[i][j] < 0.0f || addy[i][j] >= 0.05f) return false;
        if (std::fabs(addx[i][j]) >= 0.05f || std::fabs(addz[i][j]) >= 0.05f) return false;
    }
    return true;
}
}  // namespace

TEST_F(ShowerTest, SetUpBurstsFourSpraysTowardsTheMiddle) {
    runFrames(1);
    for (int i = 0; i < kSprays; ++i) {
        SCOPED_TRACE(i);
        // Taking one frame's speed back off the position gives the burst point. A spray that began
        // beyond 0.5 must have direction -1, so its particles head inwards.
        EXPECT_EQ(vx[i] == -1, X[i][0] - addx[i][0] > 0.5f);
        EXPECT_EQ(vz[i] == -1, Z[i][0] - addz[i][0] > 0.5f);
        for (int j = 0; j < kParticles; ++j) {
            EXPECT_GE(addx[i][j] * vx[i], 0.0f);
            EXPECT_GE(addz[i][j] * vz[i], 0.0f);
            // Drawn speed is below 0.05; one frame of gravity has been taken off.
            EXPECT_LT(addy[i][j], 0.05f - 0.01f);
        }
    }
}

TEST_F(ShowerTest, SprayRestartsOnceNoParticleIsAboveTheFloor) {
    struct Case {
        const char* name;
        float lift;  // upward speed of particle 7; the others have none
        bool restarts;
    };
    const Case cases[] = {
        {"all at height 0, none rising", 0.0f, true},
        {"one particle still rising", 0.02f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setFrameSize({64, 48});
        runFrames(1);
        for (int j = 0; j < kParticles; ++j) {
            // The spread in x tells the outcomes apart: a spray left alone keeps its particles at
            // different x, while a restart puts them all at one point.
            X[1][j] = 0.01f * j;
            Y[1][j] = 0.0f;
            addy[1][j] = j == 7 ? c.lift : 0.0f;
        }
        runFrames(1);
        EXPECT_EQ(sprayIsFreshBurst(1), c.restarts);
        if (!c.restarts) {
            // A particle moves by its old speed before gravity takes 0.01 off: particle 7 climbs
            // the full 0.02, and particle 0 goes from speed 0 to -0.01.
            EXPECT_FLOAT_EQ(addy[1][0], -0.01f);
            EXPECT_FLOAT_EQ(Y[1][7], 0.02f);
        }
    }
}

TEST_F(ShowerTest, RisingParticleTurnsAtTheTopAndFalls) {
    runFrames(1);
    for (int j = 0; j < kParticles; ++j) {
        Y[2][j] = 0.5f;
        addy[2][j] = 0.0f;
    }
    addy[2][0] = 0.045f;
    float highest = 0.5f;
    int risingFrames = 0;
    // Twelve frames add 12 * 0.045 - 0.01 * 66 = -0.12, so particle 0 ends near 0.38. Still above
    // the floor, it keeps the spray from restarting although the others have sunk below 0.
    for (int k = 0; k < 12; ++k) {
        float before = Y[2][0];
        runFrames(1);
        if (Y[2][0] > before) ++risingFrames;
        highest = std::fmax(highest, Y[2][0]);
    }
    EXPECT_EQ(risingFrames, 5);
    EXPECT_NEAR(highest, 0.5f + 0.045f + 0.035f + 0.025f + 0.015f + 0.005f, 1e-5);
    EXPECT_LT(Y[2][0], 0.5f);
}

TEST_F(ShowerTest, CameraCirclesTheCubeOnceEvery720Frames) {
    runFrames(180);
    EXPECT_FLOAT_EQ(mv, 90.0f);
    EXPECT_NEAR(cam.x, 1.5f, 1e-5);
    EXPECT_NEAR(cam.z, 0.5f, 1e-5);
    runFrames(180);
    EXPECT_FLOAT_EQ(mv, 180.0f);
    EXPECT_NEAR(cam.x, 0.5f, 1e-5);
    EXPECT_NEAR(cam.z, -0.5f, 1e-5);
    runFrames(359);
    EXPECT_FLOAT_EQ(mv, 359.5f);
    runFrames(1);
    // Frame 720 must wrap the angle to exactly 0, not leave it at 360. The camera has to match the
    // angle already stepped: lagging by half a degree would put x off by about 0.009.
    EXPECT_EQ(mv, 0.0f);
    EXPECT_NEAR(cam.x, 0.5f, 1e-6);
    EXPECT_NEAR(cam.z, 1.5f, 1e-6);
    EXPECT_EQ(cam.y, 0.5f);
}

TEST_F(ShowerTest, SpraysNeverTouchTheFifthSlot) {
    for (int j = 0; j < kParticles; ++j) {
        // The planted values lie far outside what a burst draws, and 3 is no direction, so a stray
        // burst or a single move (7 + -7 = 0) would show.
        X[4][j] = Y[4][j] = Z[4][j] = 7.0f;
        addx[4][j] = addy[4][j] = addz[4][j] = -7.0f;
    }
    vx[4] = vz[4] = 3;
    runFrames(300);  // long enough for every spray to restart several times
    for (int j = 0; j < kParticles; ++j) {
        ASSERT_EQ(X[4][j], 7.0f);
        ASSERT_EQ(Y[4][j], 7.0f);
        ASSERT_EQ(Z[4][j], 7.0f);
        ASSERT_EQ(addx[4][j], -7.0f);
        ASSERT_EQ(addy[4][j], -7.0f);
        ASSERT_EQ(addz[4][j], -7.0f);
    }
    EXPECT_EQ(vx[4], 3);
    EXPECT_EQ(vz[4], 3);
}

TEST_F(ShowerTest, ResizeRestartsTheCameraAndTheSprays) {
    runFrames(40);
    view.setFrameSize({80, 60});
    runFrames(1);
    // After 40 frames the angle stood at 20, so 0.5 means it started again from 0.
    EXPECT_EQ(mv, 0.5f);
}

TEST(ShowerEngine, SprayTakesItsDrawsInOrder) {
    // The burst point x, y, z; then per particle the x, y and z speeds.
    using saverkit::shower::MyRandomf;
    std::srand(21);
    startSpray(2);
    std::srand(21);
    // Initializers in one declaration run from left to right, so these draws replay x, y, z in
    // that order after the reseeding. Passing them as arguments of one call would not fix the
    // order.
    const float x0 = MyRandomf(1), y0 = MyRandomf(1), z0 = MyRandomf(1);
    EXPECT_EQ(vx[2], x0 > 0.5f ? -1 : 1);
    EXPECT_EQ(vz[2], z0 > 0.5f ? -1 : 1);
    for (int j = 0; j < kParticles; ++j) {
        SCOPED_TRACE(j);
        ASSERT_EQ(X[2][j], x0);
        ASSERT_EQ(Y[2][j], y0);
        ASSERT_EQ(Z[2][j], z0);
        ASSERT_EQ(addx[2][j], MyRandomf(0.05f) * vx[2]);
        ASSERT_EQ(addy[2][j], MyRandomf(0.05f));
        ASSERT_EQ(addz[2][j], MyRandomf(0.05f) * vz[2]);
    }
}

// The enhanced look steps the engine without drawing: the same camera,
// particles, restarts and random numbers as drawn frames.
TEST_F(ShowerTest, AStepChangesTheStateAsADrawnFrameDoes) {
    auto run = [&](bool drawn) {
        std::srand(8);
        view.glView()->openGLContext()->makeCurrentContext();
        shower::Init();
        std::vector<float> state;
        for (int f = 0; f < 150; ++f) {  // several restarts of every spray
            drawn ? shower::doRedraw() : shower::step();
            state.push_back(shower::mv);
        }
        for (int i = 0; i < shower::kSprays; ++i) {
            state.push_back(static_cast<float>(shower::bursts[i]));
            for (int j = 0; j < shower::kParticles; ++j)
                state.insert(state.end(), {shower::X[i][j], shower::Y[i][j], shower::Z[i][j], shower::addy[i][j]});
        }
        // The next random number shows whether both runs used up equally many draws, even where
        // the particles happen to agree.
        state.push_back(static_cast<float>(std::rand()));
        return state;
    };
    const std::vector<float> drawn = run(true);
    EXPECT_EQ(drawn, run(false));
    EXPECT_GT(shower::bursts[0], 2u);
}
