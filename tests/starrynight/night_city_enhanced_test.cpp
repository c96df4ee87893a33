// SPDX-License-Identifier: MIT
// The night city in the enhanced look: the engine moves as in the classic
// look, the city is framed across the picture at any landscape shape, and
// pictures between engine frames move on with the camera.

#include <vector>

#include <lumora/display_frame.h>

#include "starry_fixture.h"

using namespace starrynight;

namespace {

struct CityState {
    std::vector<int> windows;
    int drawn, stars, red, count;
    float eye, swing;
    bool operator==(const CityState& o) const {
        return windows == o.windows && drawn == o.drawn && stars == o.stars && red == o.red && count == o.count &&
               eye == o.eye && swing == o.swing;
    }
};

CityState captureCity() {
    return {std::vector<int>(drawNo, drawNo + kMaxDraw), maxDrawCount, starCount, redMode, redCount, camx, rot};
}

class StarryEnhancedTest : public StarryTest {
protected:
    void openEnhanced(float scene, float option, int width, int height) {
        look_ = Look::Enhanced;
        open(scene, option, width, height);
    }
    // Engine frames, each followed by pictures at two moments of its interval.
    void fly(int n) {
        for (int i = 0; i < n; ++i) {
            view->animateOneFrame();
            view->drawDisplayFrame({0.0, 0.47, 0.2});
            view->drawDisplayFrame({0.5, 0.47, 0.2});
        }
    }
    // Share of the picture's columns with a lit window in its lower half.
    double columnsWithWindows() {
        const std::vector<uint8_t> rgba = view->glView()->readPixels();
        int columns = 0;
        for (int x = 0; x < width_; ++x) {
            bool lit = false;
            for (int y = 0; y < height_ / 2 && !lit; ++y) {
                const size_t k = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
                lit = rgba[k] + rgba[k + 1] + rgba[k + 2] > 60;
            }
            columns += lit;
        }
        return static_cast<double>(columns) / width_;
    }
};

TEST_F(StarryEnhancedTest, TheEngineMovesAsInTheClassicLookInEveryCameraMode) {
    for (float option : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(option);
        useSimulatedClock(7);
        look_ = Look::Classic;
        open(0, option);
        frames(150);
        const CityState classic = captureCity();
        view.reset();
        useSimulatedClock(7);
        openEnhanced(0, option, 80, 60);
        ASSERT_TRUE(view->drawsAtDisplayRate());
        fly(150);
        EXPECT_TRUE(captureCity() == classic);
        view.reset();
    }
}

TEST_F(StarryEnhancedTest, TheCitySpansThePictureAtWideAndSquareShapes) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{640, 360}, Case{480, 360}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        openEnhanced(0, 0, c.width, c.height);
        frames(620);  // every window slot lit
        view->drawDisplayFrame({0.5, 0.47, 0.2});
        EXPECT_GT(columnsWithWindows(), 0.88);
        view.reset();
    }
}

TEST_F(StarryEnhancedTest, PicturesBetweenEngineFramesFollowTheSwingingCamera) {
    openEnhanced(0, 1, 160, 90);
    fly(40);
    view->drawDisplayFrame({0.0, 0.47, 0.2});
    const std::vector<uint8_t> first = view->glView()->readPixels();
    view->drawDisplayFrame({0.5, 0.47, 0.2});
    EXPECT_NE(first, view->glView()->readPixels());
}

}  // namespace
