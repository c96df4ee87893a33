// SPDX-License-Identifier: MIT
// The life cycle every GL module view shares, and its pixels per point.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "lumora/gl_saver_view.h"
#include "lumora_test.h"

namespace {
const uint32_t kFormat[] = {kPFAAccelerated, kPFADepthSize, 16, 0};

// Records how the base drives it; each frame fills its viewport with red.
class RecordingView : public GLSaverView {
public:
    RecordingView() : GLSaverView("circles", kFormat) {}
    std::vector<std::pair<int, int>> setUps;
    int frames = 0;

protected:
    void setUpGL(int width, int height) override {
        setUps.emplace_back(width, height);
        glViewport(0, 0, width, height);
    }
    void drawFrame() override {
        ++frames;
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
    }
};
}  // namespace

TEST(GLSaverView, SetsUpOnTheFirstFrameAndAgainAfterEveryResize) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    RecordingView view;
    ASSERT_TRUE(view.initWithFrame(Rect{0, 0, 40, 30}, false));
    ASSERT_NE(view.glView(), nullptr);
    view.setFrameSize(Size{40, 30});
    view.animateOneFrame();
    view.animateOneFrame();
    view.setFrameSize(Size{20, 10});
    view.animateOneFrame();
    EXPECT_EQ(view.setUps, (std::vector<std::pair<int, int>>{{40, 30}, {20, 10}}));
    EXPECT_EQ(view.frames, 3);
}

// On a display scaled by 2 the frame stays in points and the picture has
// twice the pixels each way, all of them drawn.
TEST(GLSaverView, ABackingScaleOfTwoDoublesThePictureNotTheFrame) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    RecordingView view;
    ASSERT_TRUE(view.initWithFrame(Rect{0, 0, 40, 30}, false));
    view.glView()->setBackingScaleFactor(2);
    view.setFrameSize(Size{40, 30});
    view.animateOneFrame();
    EXPECT_EQ(view.frame().width, 40);
    EXPECT_EQ(view.setUps, (std::vector<std::pair<int, int>>{{80, 60}}));
    ASSERT_EQ(view.glView()->pixelWidth(), 80);
    ASSERT_EQ(view.glView()->pixelHeight(), 60);
    std::vector<uint8_t> pixels = view.glView()->readPixels();
    ASSERT_EQ(pixels.size(), 80u * 60u * 4u);
    EXPECT_EQ(pixels[0], 255);                       // top left
    EXPECT_EQ(pixels[(59 * 80 + 79) * 4], 255);      // bottom right
}
