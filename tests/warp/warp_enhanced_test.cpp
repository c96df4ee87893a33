// SPDX-License-Identifier: MIT
// The enhanced look: the flight moves exactly as in the classic look, and
// its pictures, drawn between engine frames, show the stream lit and tinted.

#include <cstring>
#include <vector>

#include <lumora/display_frame.h>

#include "warp_fixture.h"
#include "warp_flight.h"
#include "warp_settings.h"

using namespace warp;

namespace {

struct FlightState {
    std::vector<float> z;
    std::vector<int32_t> pictures;
    float rot, camx, camz, upx, upy;
    // Floats are compared exactly on purpose: the looks must run the same arithmetic, and even a
    // tiny drift is a failure.
    bool operator==(const FlightState& o) const {
        return z == o.z && pictures == o.pictures && rot == o.rot && camx == o.camx && camz == o.camz &&
               upx == o.upx && upy == o.upy;
    }
};

// Copies the flight's globals, because the next restart overwrites them. Only the first
// starCount() slots are in use.
FlightState captureFlight() {
    const int n = starCount();
    return {std::vector<float>(gz, gz + n), std::vector<int32_t>(tex, tex + n), rot, camx, camz, upx, upy};
}

}  // namespace

class WarpEnhancedTest : public WarpTest {
protected:
    // A fresh view in the given look, its flight started from the same
    // random sequence every time.
    void restart(Look look, float move, float ura) {
        view.reset();
        std::srand(3);
        gStar = 300;
        gMove = move;
        gUra = ura;
        gTurn = 0;
        view = makeModuleView("warp");
        ASSERT_TRUE(view->initWithFrame({0, 0, 160, 90}, false));
        // Set again after initWithFrame, so that these values hold when setFrameSize starts the
        // flight, whatever the view did to them while being made.
        gStar = 300, gMove = move, gUra = ura, gTurn = 0;
        // The look is chosen before setFrameSize, so the flight starts in it.
        view->setLook(look);
        view->setFrameSize({160, 90});
    }
    // Engine frames, each followed (in the enhanced look) by two pictures.
    void fly(int frames) {
        for (int k = 0; k < frames; ++k) {
            view->animateOneFrame();
            if (view->drawsAtDisplayRate()) {
                // The first number is how far the picture lies towards the next engine frame: 0.0
                // is at the last one, 0.5 half way.
                view->drawDisplayFrame({0.0, 1.0 / 30, 1.0 / 60});
                view->drawDisplayFrame({0.5, 1.0 / 30, 1.0 / 60});
            }
            advanceSimulatedClock(view->animationTimeInterval());
        }
    }
};

TEST_F(WarpEnhancedTest, TheFlightMovesAsInTheClassicLookInEveryEyeModeWithAndWithoutMeteors) {
    struct Case {
        float move, ura;
    };
    // The three eye modes with stars, then the meteors in mode 0.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "move " << c.move << " ura " << c.ura);
        restart(Look::Classic, c.move, c.ura);
        fly(120);
        const FlightState classic = captureFlight();
        restart(Look::Enhanced, c.move, c.ura);
        // Without this, fly() would draw no pictures in between and the comparison would prove
        // nothing about them.
        ASSERT_TRUE(view->drawsAtDisplayRate());
        fly(120);
        EXPECT_TRUE(captureFlight() == classic);
    }
}

TEST_F(WarpEnhancedTest, PicturesBetweenEngineFramesMoveOnAndShowTintedLight) {
    restart(Look::Enhanced, 0, 0);
    fly(90);
    view->drawDisplayFrame({0.0, 1.0 / 30, 1.0 / 60});
    const std::vector<uint8_t> first = view->glView()->readPixels();
    // No engine frame runs between the two pictures, so a difference can come only from the
    // drawing.
    view->drawDisplayFrame({0.5, 1.0 / 30, 1.0 / 60});
    const std::vector<uint8_t> half = view->glView()->readPixels();
    EXPECT_NE(first, half) << "a picture half way to the next engine frame shows the stars further on";
    int lit = 0, tinted = 0;
    for (size_t k = 0; k < half.size(); k += 4) {
        const int r = half[k], g = half[k + 1], b = half[k + 2];
        // Skips the background and very faint pixels, whose channels are too small to tell a tint.
        if (r + g + b < 60) continue;
        ++lit;
        // A faded white star has equal channels, such as 90, 90, 90, and is not counted; 80, 85,
        // 100 is.
        tinted += r != b;
    }
    EXPECT_GT(lit, 100);
    // With 400 lit pixels, more than 100 must be tinted.
    EXPECT_GT(tinted, lit / 4) << "stars carry a tint of their own, not pure white";
}
