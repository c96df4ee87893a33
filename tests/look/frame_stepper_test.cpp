// SPDX-License-Identifier: MIT
// One stepper for every host: engine frames at the module's interval,
// pictures at the display's rate with their phase between engine frames.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "frame_stepper.h"
#include "lumora/clock.h"
#include "lumora/screensaver_view.h"

namespace {
// Records what the stepper asks of it; draws at the display's rate when told to.
class CountingView : public ScreenSaverView {
public:
    explicit CountingView(double interval, bool displayRate = true)
        : ScreenSaverView("circles"), interval_(interval), displayRate_(displayRate) {}
    double animationTimeInterval() const override { return interval_; }
    void animateOneFrame() override {
        ++engineFrames;
        clockAtEngineFrames.push_back(clockSeconds());
    }
    bool drawsAtDisplayRate() const override { return displayRate_; }
    void drawDisplayFrame(const DisplayFrame& frame) override { pictures.push_back(frame); }

    int engineFrames = 0;
    std::vector<double> clockAtEngineFrames;
    std::vector<DisplayFrame> pictures;

private:
    double interval_;
    bool displayRate_;
};

class SimulatedClock {
public:
    SimulatedClock() { useSimulatedClock(1000); }
    ~SimulatedClock() { useWallClock(); }
};
}  // namespace

TEST(FrameStepper, SixtyPicturesASimulatedSecondKeepTheEngineAtItsInterval) {
    SimulatedClock clock;
    CountingView view(0.25);
    FrameStepper stepper(view, FrameStepper::Pace::Simulated, 60);
    for (int n = 0; n < 60; ++n) stepper.advanceTo(n / 60.0);
    EXPECT_EQ(view.engineFrames, 4);  // at 0, 0.25, 0.5 and 0.75
    ASSERT_EQ(view.pictures.size(), 60u);
    for (int n = 0; n < 60; ++n) {
        // 15 pictures per engine frame, the first at the engine frame itself.
        EXPECT_NEAR(view.pictures[n].phase, (n % 15) / 15.0, 1e-9) << "picture " << n;
        EXPECT_DOUBLE_EQ(view.pictures[n].interval, 0.25);
        EXPECT_NEAR(view.pictures[n].elapsed, 1 / 60.0, 1e-9);
        EXPECT_GE(view.pictures[n].phase, 0);
        EXPECT_LE(view.pictures[n].phase, 1);
    }
    // The engine sees the clock move by its interval per frame, whatever the
    // picture rate: the same clock as without pictures.
    ASSERT_EQ(view.clockAtEngineFrames.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(view.clockAtEngineFrames[k], 1000 + 0.25 * k);
}

TEST(FrameStepper, APictureRateBelowTheEngineRateRunsEveryEngineFrameDue) {
    SimulatedClock clock;
    CountingView view(0.01);  // 100 engine frames a second
    FrameStepper stepper(view, FrameStepper::Pace::Simulated, 30);
    for (int n = 0; n < 30; ++n) stepper.advanceTo(n / 30.0);
    // By 29/30 s the engine frames at 0, 0.01, ... 0.96 have run.
    EXPECT_EQ(view.engineFrames, 97);
    EXPECT_EQ(view.pictures.size(), 30u);
}

TEST(FrameStepper, WithoutARateEachStepIsOneEngineFrameAndItsPictureAtPhaseZero) {
    SimulatedClock clock;
    for (bool displayRate : {false, true}) {
        CountingView view(0.25, displayRate);
        FrameStepper stepper(view, FrameStepper::Pace::Simulated, 60);
        for (int i = 0; i < 4; ++i) {
            const FrameStepper::Step step = stepper.stepEngineFrame();
            EXPECT_EQ(step.engineFrames, 1);
            EXPECT_TRUE(step.pictureChanged);
            EXPECT_EQ(step.drewPicture, displayRate);
        }
        EXPECT_EQ(view.engineFrames, 4);
        ASSERT_EQ(view.pictures.size(), displayRate ? 4u : 0u);
        for (const DisplayFrame& f : view.pictures) EXPECT_EQ(f.phase, 0);
    }
}

TEST(FrameStepper, AViewThatDrawsOnlyAtEngineFramesChangesItsPictureOnlyThen) {
    SimulatedClock clock;
    CountingView view(0.1, false);
    FrameStepper stepper(view, FrameStepper::Pace::Simulated, 60);
    int changed = 0;
    for (int n = 0; n < 60; ++n) changed += stepper.advanceTo(n / 60.0).pictureChanged;
    EXPECT_EQ(changed, 10);
    EXPECT_TRUE(view.pictures.empty());
}

TEST(FrameStepper, RealTimeRunsOneLateEngineFrameAndDoesNotCatchUp) {
    CountingView view(0.1);
    FrameStepper stepper(view, FrameStepper::Pace::RealTime, 60);
    stepper.advanceTo(5.0);
    EXPECT_EQ(view.engineFrames, 1);
    EXPECT_NEAR(stepper.nextDue(), 5.0 + 1 / 60.0, 1e-9);  // the next picture
    // Half a second late: one engine frame per call, the next due at once,
    // then the pace of the interval again (no burst of the five missed).
    stepper.advanceTo(5.6);
    EXPECT_EQ(view.engineFrames, 2);
    EXPECT_DOUBLE_EQ(stepper.nextDue(), 5.6);
    stepper.advanceTo(5.6);
    EXPECT_EQ(view.engineFrames, 3);
    stepper.advanceTo(5.65);
    EXPECT_EQ(view.engineFrames, 3);
    EXPECT_NEAR(view.pictures.back().phase, 0.5, 1e-6);
    stepper.advanceTo(5.7);
    EXPECT_EQ(view.engineFrames, 4);
}

TEST(FrameStepper, RealTimePicturesComeAtTheRateAndNotBetween) {
    CountingView view(1.0);
    FrameStepper stepper(view, FrameStepper::Pace::RealTime, 50);
    int pictures = 0;
    // Woken every millisecond for a second: 50 pictures, 1 engine frame.
    for (int ms = 0; ms < 1000; ++ms) pictures += stepper.advanceTo(ms / 1000.0).drewPicture;
    EXPECT_EQ(pictures, 50);
    EXPECT_EQ(view.engineFrames, 1);
}

TEST(FrameStepper, OneRuleForIntervalsThatAreNotPositiveNumbers) {
    const double host = ScreenSaverView::kHostFrameInterval;
    const struct {
        double interval, expected;
    } cases[] = {
        {0.1, 0.1},
        {0.47, 0.47},
        {0, host},
        {-0.05, host},
        {std::numeric_limits<double>::quiet_NaN(), host},
        {std::numeric_limits<double>::infinity(), host},
    };
    for (const auto& c : cases) {
        CountingView view(c.interval);
        EXPECT_DOUBLE_EQ(engineInterval(view), c.expected) << c.interval;
    }
    // Simulated time keeps moving with a broken interval.
    SimulatedClock clock;
    CountingView view(0);
    FrameStepper stepper(view, FrameStepper::Pace::Simulated, 60);
    for (int n = 0; n < 30; ++n) stepper.advanceTo(n / 60.0);
    EXPECT_EQ(view.engineFrames, 15);
}

// The run loop sleeps this long before the next frame: a wait that rounded
// down to 0 would poll for events in a busy loop until the frame is due.
TEST(FrameStepper, WaitsRoundUpToWholeMillisecondsAndNeverToNothing) {
    struct Case {
        double now, due;
        int ms;
    };
    const Case cases[] = {
        {10.0, 10.0, 0},     {10.0, 9.5, 0},      {10.0, 10.0004, 1},
        {10.0, 10.001, 1},   {10.0, 10.0161, 17}, {0, 1e12, 86400000},
        {0, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(millisecondsUntil(c.now, c.due), c.ms) << c.now << " to " << c.due;
}
