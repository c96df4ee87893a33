// SPDX-License-Identifier: MIT
// The night city animation, frame by frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "saverkit/random.h"
#include "starry_fixture.h"

using namespace starrynight;

namespace {

// At 760 x 570 one picture unit is one pixel: the fixed camera sees x from
// -60 to 700 and y from -45.6 to 525.6.
constexpr int kUnitW = 760, kUnitH = 570;

// Pure white pixels (lit windows at full brightness) below picture height
// 250, where no star (never quite white) and no shooting star can be.
int litWindowPixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (int y = 0; y < 250 * kUnitH / 570; ++y)
        for (int x = 0; x < kUnitW; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * kUnitW + x) * 4];
            count += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
    return count;
}

// Pixels that are red and nothing else: warning lights that are on.
int redPixels(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] > 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
    return count;
}

TEST_F(StarryTest, StarsAndWindowsFillUpFrameByFrame) {
    open(0, 0, kUnitW, kUnitH);
    frames(1);
    EXPECT_EQ(maxStarCount, 10);
    EXPECT_GT(pointCount, 5000);
    // The first 25 windows are chosen but not drawn yet.
    EXPECT_EQ(litWindowPixels(pixels()), 0);
    frames(1);
    const int second = litWindowPixels(pixels());
    EXPECT_GT(second, 0);
    EXPECT_LE(second, 25);
    frames(98);
    EXPECT_EQ(maxDrawCount, 2500);  // what frame 101 draws
    frames(1);
    EXPECT_EQ(maxStarCount, 1000);
    EXPECT_EQ(starCount, 10);
    EXPECT_EQ(drawCount, 2525);
}

TEST_F(StarryTest, WindowRingFillsIn600FramesThenRelightsFromSlotZero) {
    open(0, 0);
    frames(600);
    EXPECT_EQ(drawCount, kMaxDraw);
    EXPECT_EQ(maxDrawCount, kMaxDraw);
    const std::vector<int> full(std::begin(drawNo), std::end(drawNo));
    frames(1);  // frame 601 adds none
    EXPECT_EQ(drawCount, 0);
    EXPECT_TRUE(std::equal(full.begin(), full.end(), std::begin(drawNo)));
    frames(1);  // frame 602 relights slots 0..24
    EXPECT_EQ(drawCount, 25);
    EXPECT_EQ(maxDrawCount, kMaxDraw);
    EXPECT_TRUE(std::equal(full.begin() + 25, full.end(), std::begin(drawNo) + 25));
    EXPECT_FALSE(std::equal(full.begin(), full.begin() + 25, std::begin(drawNo)));
    for (int i = 0; i < kMaxDraw; ++i) ASSERT_LT(drawNo[i], pointCount);
}

TEST_F(StarryTest, WarningLightsBlinkInA44FrameCycle) {
    open(0, 0, kUnitW, kUnitH);
    struct Step {
        int frame, mode, count;
        bool lit;
    };
    // Phases of 11 frames: fading in, on, fading out, off.
    const Step steps[] = {{5, 0, 5, true},  {10, 0, 10, true}, {11, 1, 0, true},  {16, 1, 5, true},
                          {22, 2, 0, true}, {27, 2, 5, true},  {33, 3, 0, false}, {40, 3, 7, false},
                          {44, 0, 0, false}, {45, 0, 1, true}, {55, 1, 0, true}};
    int at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(redMode, s.mode);
        EXPECT_EQ(redCount, s.count);
        EXPECT_EQ(redPixels(pixels()) > 0, s.lit);
    }
    EXPECT_GT(redPointCount, 0);
    EXPECT_LT(redPointCount, kMaxRedLights);
}

TEST_F(StarryTest, HillTownHasNoWarningLightsWhateverFilesExist) {
    const std::string resources = scratchResources();
    std::filesystem::copy_file(resources + "/si_l.cmp", resources + "/oo_l.cmp");
    open(3, 1, kUnitW, kUnitH);
    frames(16);
    EXPECT_EQ(scene, 3);
    EXPECT_EQ(redPointCount, 0);
    EXPECT_EQ(redPixels(pixels()), 0);
    EXPECT_GT(pointCount, 0);
}

TEST_F(StarryTest, DollyMovesInTo1080AndBackOut) {
    open(0, 2);
    frames(1);
    EXPECT_EQ(camz, 1260.01f);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(zVolume, 3);
    frames(90);  // the 90th moving frame is still on its way in
    EXPECT_GT(camz, 1080);
    EXPECT_EQ(type, 1);
    frames(1);  // the 91st reaches the end
    EXPECT_EQ(camz, 1080);
    EXPECT_EQ(type, 2);
    frames(90);  // 1260 exactly: not yet past the end
    EXPECT_EQ(camz, 1260);
    EXPECT_EQ(type, 2);
    frames(1);
    EXPECT_EQ(camz, 1260.0001f);
    EXPECT_EQ(type, 0);
    frames(1);  // the cycle starts again
    EXPECT_EQ(camz, 1260.01f);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(camx, 320);
}

TEST_F(StarryTest, SwingTurnsHalfADegreeAFrameBetweenAbout30DegreesEitherSide) {
    open(0, 1);
    frames(1);
    EXPECT_EQ(camx, 320);
    EXPECT_EQ(camz, 1260);
    frames(60);
    EXPECT_EQ(rot, 30.5f);  // placed at 30, then one step over the limit turns it
    EXPECT_EQ(mv, -0.5f);
    EXPECT_NEAR(camx, 320 + 1260 * std::sin(30 * 3.1415927 / 180), 1e-3);
    float lowest = rot;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        lowest = std::min(lowest, rot);
        ASSERT_LE(std::fabs(rot), 30.5f);
    }
    EXPECT_EQ(lowest, -30.5f);
    // Moving modes draw windows at three depths, each dimmer than the last.
    EXPECT_EQ(zVolume, 3);
    EXPECT_EQ(color[1], 0.7f);
    EXPECT_EQ(color[2], 0.3f);
}

TEST_F(StarryTest, ShootingStarFliesTowardsTheMiddle) {
    open(0, 0);
    frames(1);
    bool sawLeft = false, sawRight = false;
    for (unsigned seed = 0; seed < 20000 && !(sawLeft && sawRight); ++seed) {
        std::srand(seed);
        starryCount = 0;
        draw_starry();
        if (starryCount == 0) continue;
        // The streak started at the old position and has taken one step.
        ASSERT_EQ(starryCount, 9);
        const float startX = oldStarryX;
        EXPECT_EQ(starryMoveX, startX > 320 ? -15 : 15) << startX;
        EXPECT_EQ(starryX, startX + starryMoveX);
        EXPECT_EQ(starryMoveY, -5);
        EXPECT_EQ(starryMoveZ, -150);
        EXPECT_GE(oldStarryY, 320);
        EXPECT_LT(oldStarryY, 480);
        EXPECT_EQ(oldStarryZ, -40);
        (startX > 320 ? sawRight : sawLeft) = true;
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

TEST_F(StarryTest, ChangingTheSceneReloadsAndRestartsOnTheNextFrame) {
    open(0, 0);
    frames(50);
    const int centreWindows = pointCount;
    gScene = 1;
    frames(1);
    EXPECT_EQ(scene, 1);
    EXPECT_NE(pointCount, centreWindows);
    EXPECT_EQ(drawCount, 25);
    EXPECT_EQ(maxStarCount, 10);
    EXPECT_EQ(redMode, 0);
    EXPECT_EQ(redCount, 1);
}

TEST_F(StarryTest, NewCameraModeMovesAtOnceButDepthsWaitForAReload) {
    open(0, 0);
    frames(5);
    gOption = 1;
    frames(1);
    EXPECT_EQ(rot, 0.5f);
    EXPECT_EQ(zVolume, 1);
    gScene = 2;
    frames(1);
    EXPECT_EQ(zVolume, 3);
}

TEST_F(StarryTest, SceneWithoutWindowsLightsNothing) {
    const std::string resources = scratchResources();
    std::filesystem::remove(resources + "/ha_a.cmp");
    open(1, 0, kUnitW, kUnitH);
    frames(30);
    ASSERT_GT(litWindowPixels(pixels()), 0);
    // The harbour's windows are still in the list when the riverside loads.
    gScene = 2;
    frames(30);
    EXPECT_EQ(pointCount, 0);
    EXPECT_GT(redPointCount, 0);
    EXPECT_EQ(litWindowPixels(pixels()), 0);
    EXPECT_TRUE(logged("no picture ha_a.cmp"));
    EXPECT_FALSE(pendingModuleFailure());
}

TEST_F(StarryTest, UnreadableMaskStopsTheModuleNamingThePicture) {
    const std::string resources = scratchResources();
    std::filesystem::remove(resources + "/si_m_a.cmp");
    open(0, 0);
    frames(3);
    const auto failure = pendingModuleFailure();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("si_m_a.cmp"), std::string::npos) << *failure;
    EXPECT_TRUE(stoppedByFailure());
    // A scene that can be read starts the module again.
    clearModuleFailure();
    gScene = 1;
    view->setFrameSize({80, 60});
    frames(2);
    EXPECT_FALSE(stoppedByFailure());
    EXPECT_FALSE(pendingModuleFailure());
    EXPECT_EQ(scene, 1);
}

TEST_F(StarryTest, SceneOutsideThePopupLoadsNothing) {
    open(7, 0);
    frames(3);
    EXPECT_EQ(scene, 7);
    EXPECT_EQ(pointCount, 0);
    EXPECT_EQ(redPointCount, 0);
    EXPECT_FALSE(pendingModuleFailure());
}

}  // namespace
