// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "lumora/gl_view.h"
#include "lumora/workspace.h"
#include "lumora_test.h"

TEST(PixelFormat, ReadsTheDepthSizeFromTheAttributeList) {
    // The list ends at 0, and kPFADepthSize is followed by its value. Leaving the depth out gives
    // 0 bits, as plain shows.
    const uint32_t full[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy, kPFAClosestPolicy, 0};
    const uint32_t plain[] = {kPFAAccelerated, 0};
    EXPECT_EQ(PixelFormat(full).depthBits(), 16);
    EXPECT_EQ(PixelFormat(plain).depthBits(), 0);
    EXPECT_FALSE(PixelFormat(full).doubleBuffer());
}

TEST(OpenGLView, KeepsItsPictureBetweenFramesUntilResized) {
    // Declared before the views so that it is destroyed after them.
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const uint32_t attrs[] = {kPFAAccelerated, kPFADepthSize, 16, 0};
    View root;
    // The root takes ownership and hands back a pointer to the base class, hence the cast. The
    // pointer is good only while the view stays in the tree.
    auto* view = static_cast<OpenGLView*>(root.addSubview(std::make_unique<OpenGLView>(Rect{}, PixelFormat(attrs))));
    EXPECT_FALSE(view->openGLContext()->makeCurrentContext());  // no size yet
    view->setFrameSize({8, 4});
    ASSERT_TRUE(view->openGLContext()->makeCurrentContext());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    // A later frame that draws nothing still shows the red picture.
    ASSERT_TRUE(view->openGLContext()->makeCurrentContext());
    // Four bytes a pixel, so 8 x 4 pixels make 128 bytes, with red at index 0 and green at index
    // 1.
    std::vector<uint8_t> pixels = view->readPixels();
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    // A new size gives a new, black surface.
    view->setFrameSize({6, 6});
    ASSERT_TRUE(view->openGLContext()->makeCurrentContext());
    pixels = view->readPixels();
    ASSERT_EQ(pixels.size(), 6u * 6u * 4u);
    EXPECT_EQ(pixels[0], 0);
    // The view is gone from the live list after this, so its pointer is not used again.
    view->removeFromSuperview();
    EXPECT_TRUE(root.subviews().empty());
    EXPECT_TRUE(OpenGLView::liveViews().empty());
}

TEST(Workspace, ProgramsStartWithAnArgumentVector) {
    // Static, so the lambda can reach it without a capture.
    static std::vector<std::vector<std::string>> started;
    setProgramLauncher([](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    // The space, semicolon and tilde must arrive inside a single argument: the URL is passed on as
    // it is and no shell splits or expands it.
    EXPECT_TRUE(openURL("https://example.org/a b;rm -rf ~"));
    EXPECT_FALSE(openURL(""));
    // Reset before the assertions, so that a failing one cannot leave this launcher in place for
    // later tests. The count of 1 then shows that the empty URL started nothing.
    setProgramLauncher(nullptr);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b;rm -rf ~"}));
}
