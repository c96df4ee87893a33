// SPDX-License-Identifier: MIT
// The module API of the enhanced look: the engine moves on exactly as in the
// classic look (its state, its random numbers, its own picture), while the
// enhanced drawing is asked for pictures at the display's rate.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "frame_stepper.h"
#include "lumora/clock.h"
#include "lumora/gl_saver_view.h"
#include "lumora_test.h"

namespace {
const uint32_t kFormat[] = {kPFAAccelerated, kPFADepthSize, 16, 0};
constexpr int kWidth = 128, kHeight = 32;

// An engine whose drawing and stepping are one, as most engines' are: each
// frame paints a column at its position in a colour drawn from rand(), then
// moves on. Its enhanced drawing is a bright square at the position between
// the last two engine frames, and it leaves GL state the engine never expects.
class DotView : public GLSaverView {
public:
    DotView(bool enhanced, EnhancedTick tick) : GLSaverView("circles", kFormat), enhanced_(enhanced), tick_(tick) {}

    int x = 0, previousX = 0;
    int setUps = 0;
    std::vector<int> stateAfterFrames;  // the engine's "trace": position and last random number
    std::vector<DisplayFrame> pictures;

    std::vector<uint8_t> hiddenClassicPicture() {
        std::vector<uint8_t> pixels(kWidth * kHeight * 4);
        makeContextCurrent();
        glBindTexture(GL_TEXTURE_2D, pipeline().classicPicture());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        // Top row first with opaque alpha, as readPixels gives the view's picture.
        std::vector<uint8_t> flipped(pixels.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&pixels[(kHeight - 1 - y) * kWidth * 4], kWidth * 4, &flipped[y * kWidth * 4]);
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        return flipped;
    }

protected:
    bool hasEnhancedDrawing() const override { return enhanced_; }
    EnhancedTick enhancedTick() const override { return tick_; }
    void setUpGL(int width, int height) override {
        ++setUps;
        x = previousX = 0;
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void drawFrame() override {
        const int r = std::rand(), g = std::rand();
        glColor3ub(static_cast<GLubyte>(r), static_cast<GLubyte>(g), 200);
        glRecti(x, 0, x + 12, kHeight);
        glFlush();
        advance(g);
    }
    void stepEngine() override {
        std::rand();
        advance(std::rand());
    }
    void drawEnhanced(const DisplayFrame& frame) override {
        pictures.push_back(frame);
        glClearColor(0, 0, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        const double at = previousX + (x - previousX) * frame.phase;
        glColor3f(1, 1, 0);
        glRectd(at, 8, at + 4, 24);
        // What an engine would not expect to find at its next frame.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ZERO);
        glColor3f(0, 0, 0);
        glViewport(0, 0, 1, 1);
    }

private:
    void advance(int lastRandom) {
        previousX = x;
        x = (x + 12) % kWidth;
        stateAfterFrames.push_back(x);
        stateAfterFrames.push_back(lastRandom);
    }

    bool enhanced_;
    EnhancedTick tick_;
};

struct LookRun {
    std::vector<int> state;
    std::vector<std::vector<uint8_t>> classicPictures;  // after each engine frame
    std::vector<std::vector<uint8_t>> shownPictures;    // after each step
    size_t enhancedPictures = 0;
};

// 30 pictures at 60 a second of an engine at the host's 1/30 s: 15 engine frames.
LookRun runFor(Look look, bool enhanced, GLSaverView::EnhancedTick tick) {
    std::srand(7);
    useSimulatedClock(100);
    DotView view(enhanced, tick);
    view.setLook(look);
    EXPECT_TRUE(view.initWithFrame(Rect{0, 0, kWidth, kHeight}, false));
    view.setFrameSize(Size{kWidth, kHeight});
    FrameStepper stepper(view, FrameStepper::Pace::Simulated, 60);
    LookRun run;
    size_t engineFrames = 0;
    for (int n = 0; n < 30; ++n) {
        stepper.advanceTo(n / 60.0);
        run.shownPictures.push_back(view.glView()->readPixels());
        if (view.stateAfterFrames.size() / 2 != engineFrames) {
            engineFrames = view.stateAfterFrames.size() / 2;
            const bool hidden = view.drawsAtDisplayRate() && tick == GLSaverView::EnhancedTick::HiddenClassicFrame;
            if (!view.drawsAtDisplayRate() || hidden)
                run.classicPictures.push_back(hidden ? view.hiddenClassicPicture() : view.glView()->readPixels());
        }
    }
    run.state = view.stateAfterFrames;
    run.enhancedPictures = view.pictures.size();
    useWallClock();
    return run;
}
}  // namespace

TEST(EnhancedView, TheEngineMovesOnAlikeInBothLooksWithEitherKindOfTick) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const LookRun classic = runFor(Look::Classic, true, GLSaverView::EnhancedTick::HiddenClassicFrame);
    EXPECT_EQ(classic.state.size(), 30u);
    EXPECT_EQ(classic.enhancedPictures, 0u);
    for (auto tick : {GLSaverView::EnhancedTick::HiddenClassicFrame, GLSaverView::EnhancedTick::StepOnly}) {
        const LookRun enhanced = runFor(Look::Enhanced, true, tick);
        EXPECT_EQ(enhanced.state, classic.state);
        EXPECT_EQ(enhanced.enhancedPictures, 30u);
    }
}

TEST(EnhancedView, TheHiddenClassicPictureIsTheClassicLooksPictureDespiteTheEnhancedDrawingsState) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const LookRun classic = runFor(Look::Classic, true, GLSaverView::EnhancedTick::HiddenClassicFrame);
    const LookRun enhanced = runFor(Look::Enhanced, true, GLSaverView::EnhancedTick::HiddenClassicFrame);
    ASSERT_EQ(classic.classicPictures.size(), 15u);
    ASSERT_EQ(enhanced.classicPictures.size(), 15u);
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(enhanced.classicPictures[i], classic.classicPictures[i]) << "frame " << i;
}

TEST(EnhancedView, TheClassicLookShowsExactlyWhatAViewWithoutAnEnhancedDrawingShows) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const LookRun classic = runFor(Look::Classic, true, GLSaverView::EnhancedTick::HiddenClassicFrame);
    const LookRun without = runFor(Look::Enhanced, false, GLSaverView::EnhancedTick::HiddenClassicFrame);
    EXPECT_EQ(without.enhancedPictures, 0u);
    EXPECT_EQ(classic.shownPictures, without.shownPictures);
    EXPECT_EQ(classic.state, without.state);
}

TEST(EnhancedView, TheEnhancedLookShowsItsDrawingMovingBetweenEngineFrames) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const LookRun enhanced = runFor(Look::Enhanced, true, GLSaverView::EnhancedTick::StepOnly);
    // The enhanced background, not the classic picture.
    EXPECT_EQ(enhanced.shownPictures[0][2], 51);
    // Pictures 1 and 2 fall between the same two engine frames and differ.
    EXPECT_NE(enhanced.shownPictures[1], enhanced.shownPictures[2]);
    for (size_t n = 1; n < enhanced.shownPictures.size(); ++n)
        EXPECT_NE(enhanced.shownPictures[n], enhanced.shownPictures[n - 1]) << "picture " << n;
}

TEST(EnhancedView, NoPictureBeforeAnEngineFrameAndAChangeOfLookRestartsTheEngine) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    DotView view(true, GLSaverView::EnhancedTick::HiddenClassicFrame);
    ASSERT_TRUE(view.initWithFrame(Rect{0, 0, kWidth, kHeight}, false));
    view.setFrameSize(Size{kWidth, kHeight});
    EXPECT_TRUE(view.drawsAtDisplayRate());
    view.drawDisplayFrame(DisplayFrame{});
    EXPECT_TRUE(view.pictures.empty());
    view.animateOneFrame();
    view.drawDisplayFrame(DisplayFrame{});
    EXPECT_EQ(view.pictures.size(), 1u);
    EXPECT_EQ(view.setUps, 1);
    view.setLook(Look::Classic);
    EXPECT_FALSE(view.drawsAtDisplayRate());
    view.animateOneFrame();
    EXPECT_EQ(view.setUps, 2);
    view.animateOneFrame();
    EXPECT_EQ(view.setUps, 2);
    view.setLook(Look::Enhanced);
    view.animateOneFrame();
    EXPECT_EQ(view.setUps, 3);
}
