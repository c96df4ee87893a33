// SPDX-License-Identifier: MIT
// Frames handed to the software renderer faster than it draws them, as the
// module tests do: each frame ends with glFlush and nothing waits for it.
//
// Mesa 22's llvmpipe reuses the memory of a frame its drawing threads have
// finished as soon as it sees the frame counted done, while the last thread
// may still be unlocking that frame's fence: under load that late unlock
// writes into freed memory and corrupts the heap. The suite therefore draws
// on the calling thread (see test_main.cpp). Under ThreadSanitizer this test
// reports that race whenever the suite's GL has drawing threads again (or is
// run with LP_NUM_THREADS set above 0).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "lumora/gl_saver_view.h"
#include "lumora_test.h"

namespace {
const uint32_t kFormat[] = {kPFAAccelerated, 0};

// Each frame clears to its own shade of blue and draws a triangle over it.
class QueuingView : public GLSaverView {
public:
    QueuingView() : GLSaverView("circles", kFormat) {}
    int frames = 0;

protected:
    void setUpGL(int width, int height) override { glViewport(0, 0, width, height); }
    void drawFrame() override {
        ++frames;
        glClearColor(0, 0, static_cast<float>(frames % 256) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1, -1);
        glVertex2f(-0.5f, -1);
        glVertex2f(-1, -0.5f);
        glEnd();
        glFlush();
    }
};
}  // namespace

TEST(QueuedFrames, FramesSentWithoutWaitingAreAllDrawnInOrder) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    QueuingView view;
    ASSERT_TRUE(view.initWithFrame(Rect{0, 0, 64, 64}, false));
    view.setFrameSize(Size{64, 64});
    for (int i = 0; i < 600; ++i) view.animateOneFrame();
    // The picture is the last frame's: 600 % 256 = 88, top right away from the triangle.
    const std::vector<uint8_t> rgba = view.glView()->readPixels();
    ASSERT_EQ(rgba.size(), 64u * 64u * 4u);
    const uint8_t* corner = &rgba[(0 * 64 + 63) * 4];
    EXPECT_EQ(corner[0], 0);
    EXPECT_EQ(corner[1], 0);
    EXPECT_EQ(corner[2], 88);
}
