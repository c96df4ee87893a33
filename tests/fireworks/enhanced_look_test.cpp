// SPDX-License-Identifier: MIT
// The fireworks' enhanced look: the engine moves exactly as in the classic
// look, bursts grow smoothly between engine frames, and every view shows a
// lit scene, the harbour's city across the whole width.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <lumora/clock.h>

#include "firework_lights.h"
#include "fireworks_fixture.h"
#include "lumora/screensaver_view.h"
#include "shell_history.h"

using namespace fireworks;
using fireworks_test::SoundLog;

namespace {

class FireworksEnhancedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        fireworks_test::resetModuleState();
        saved = burstSoundCalls;
        SoundLog::install();
        useSimulatedClock(5);
    }
    void TearDown() override {
        view.reset();
        burstSoundCalls = saved;
        useWallClock();
    }
    void open(Look look, int viewIndex, Size size) {
        fireworks_test::resetModuleState();
        gView = static_cast<float>(viewIndex);
        view = makeModuleView("fireworks");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->initWithFrame({0, 0, size.width, size.height}, false));
        view->setLook(look);
        view->setFrameSize(size);
    }
    // Engine frames, each followed (in the enhanced look) by pictures at
    // these phases.
    void run(int frames, std::vector<double> phases = {0.0, 0.5}) {
        for (int k = 0; k < frames; ++k) {
            view->animateOneFrame();
            if (view->look() == Look::Enhanced)
                for (double phase : phases) view->drawDisplayFrame(DisplayFrame{phase, 0.1, 0.05});
        }
    }
    // The engine's whole state, as bytes.
    static std::vector<unsigned char> engineState() {
        std::vector<unsigned char> bytes;
        auto add = [&](const void* p, size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        add(Hanabi, sizeof Hanabi);
        add(starX, sizeof starX);
        add(starY, sizeof starY);
        add(starZ, sizeof starZ);
        add(starColorR, sizeof starColorR);
        add(&suimenDeg, sizeof suimenDeg);
        add(&starRedraw, sizeof starRedraw);
        add(&rot, sizeof rot);
        const int next = std::rand();
        add(&next, sizeof next);
        return bytes;
    }
    // Share of the picture whose brightest channel reaches `level`.
    double litShare(int level) const {
        const std::vector<uint8_t> pixels = view->glView()->readPixels();
        size_t lit = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            lit += std::max({pixels[i], pixels[i + 1], pixels[i + 2]}) >= level;
        return static_cast<double>(lit) / static_cast<double>(pixels.size() / 4);
    }

    HeadlessGL gl;
    BurstSoundCalls saved{};
    std::unique_ptr<ScreenSaverView> view;
};

TEST_F(FireworksEnhancedTest, TheEngineMovesExactlyAsInTheClassicLookInEveryView) {
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        open(Look::Classic, v, {96, 54});
        run(200);
        const std::vector<unsigned char> classic = engineState();
        const std::vector<std::string> classicSounds = SoundLog::calls();
        SoundLog::calls().clear();
        open(Look::Enhanced, v, {96, 54});
        run(200, {0.0, 0.6});
        EXPECT_TRUE(classic == engineState());
        EXPECT_EQ(classicSounds, SoundLog::calls());
        SoundLog::calls().clear();
    }
}

// A burst's first engine frame leaves every spark where the head stopped;
// the pictures until the next engine frame move them out bit by bit instead
// of showing the burst half-grown at once.
TEST_F(FireworksEnhancedTest, ABurstGrowsFromItsCentreBetweenEngineFrames) {
    gHanabi = 1;
    std::srand(3);
    ShellHistory history;
    history.record();
    for (int k = 0; k < 400; ++k) {
        stepWithoutDrawing();
        history.record();
        if (history.at(1).shell[0].burstAge == 0) break;
    }
    ASSERT_EQ(history.at(1).shell[0].burstAge, 0) << "no burst in 400 engine frames";
    const SparkPlace centre = history.at(1).shell[0].entry[0];
    auto reach = [&](double phase) {
        FireworkStyle style;
        style.shells = 1;
        style.phase = phase;
        FireworkLight light;
        gatherFireworks(history, style, light);
        float farthest = 0;
        for (const GlowSprites::Sprite& s : light.points.sprites())
            farthest = std::max(farthest, std::hypot(s.x - centre.x, s.y - centre.y, s.z - centre.z));
        EXPECT_FALSE(light.points.sprites().empty());
        EXPECT_EQ(light.bursts.size(), 1u) << "the burst's flash";
        return farthest;
    };
    float engineReach = 0;
    for (int j = 1; j < history.at(0).shell[0].sparkCount; ++j) {
        const SparkPlace& s = history.at(0).shell[0].entry[j];
        engineReach = std::max(engineReach, std::hypot(s.x - centre.x, s.y - centre.y, s.z - centre.z));
    }
    EXPECT_LT(reach(0), 1e-5f);
    EXPECT_NEAR(reach(0.5), engineReach / 2, engineReach * 0.05f);
    EXPECT_NEAR(reach(1), engineReach, 1e-4f);
}

// With no shells at all, every view still shows its night scene.
TEST_F(FireworksEnhancedTest, EveryViewLightsAShareOfThePictureWithoutFireworks) {
    for (Size size : {Size{192, 108}, Size{144, 108}}) {
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(testing::Message() << "view " << v << " at " << size.width << "x" << size.height);
            open(Look::Enhanced, v, size);
            gHanabi = 0;
            run(3);
            EXPECT_GE(litShare(16), 0.05);
        }
    }
}

// The harbour at 16:9 and 4:3: the city's lights across at least nine
// tenths of the width, and water, not black, along the bottom edge.
TEST_F(FireworksEnhancedTest, TheHarbourSpansTheWidthWithWaterToTheBottomEdge) {
    for (Size size : {Size{192, 108}, Size{144, 108}}) {
        SCOPED_TRACE(size.width);
        open(Look::Enhanced, kHarbourView, size);
        gHanabi = 0;
        run(3);
        const std::vector<uint8_t> pixels = view->glView()->readPixels();
        auto at = [&](int x, int y, int c) { return pixels[(static_cast<size_t>(y) * size.width + x) * 4 + c]; };
        int cityColumns = 0, waterPixels = 0;
        for (int x = 0; x < size.width; ++x) {
            bool lit = false;
            for (int y = size.height * 2 / 5; y < size.height * 7 / 10; ++y)
                lit = lit || std::max({at(x, y, 0), at(x, y, 1), at(x, y, 2)}) >= 40;
            cityColumns += lit;
            waterPixels += at(x, size.height - 1, 2) > 0;
        }
        EXPECT_GE(cityColumns, size.width * 9 / 10);
        EXPECT_GE(waterPixels, size.width * 9 / 10);
    }
}

}  // namespace
