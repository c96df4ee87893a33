// SPDX-License-Identifier: MIT
// A run drawing in a window another program made, when that window is
// destroyed under it: one line and status 1.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "lumora_test.h"
#include "virtual_display.h"

namespace {

TEST(ForeignWindow, DestroyedWhileDrawnInEndsTheRunWithOneLine) {
    VirtualDisplay xvfb;
    if (!xvfb.ready()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb), so no X server to test in";
    Display* display = XOpenDisplay(xvfb.name().c_str());
    ASSERT_NE(display, nullptr);
    const int screen = DefaultScreen(display);
    ::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 160, 120, 0,
                                          WhitePixel(display, screen), WhitePixel(display, screen));
    XMapWindow(display, window);
    // Waits until the server has handled the requests, so the window exists before another
    // connection uses its id.
    XSync(display, False);

    ScratchDir settings;
    ProgramResult result;
    // runLumora returns only when the program has ended, so it needs a thread of its own while
    // this one watches the window.
    std::thread run([&] {
        result = runLumora({"run", "circles", "--window-id", std::to_string(window)},
                           {"DISPLAY=" + xvfb.name(), "XDG_CONFIG_HOME=" + settings.path(), "EGL_PLATFORM=x11"}, 60);
    });
    // Once the run has drawn (the white is gone), the window goes.
    bool drew = false;
    // 600 rounds of 50 ms give the run at least 30 seconds to draw.
    for (int i = 0; i < 600 && !drew; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XImage* image = XGetImage(display, window, 0, 0, 160, 120, AllPlanes, ZPixmap);
        if (!image) continue;
        // The mask keeps the 24 colour bits. Either the centre or the corner turning from white is
        // enough.
        drew = (XGetPixel(image, 80, 60) & 0xffffff) != 0xffffff || (XGetPixel(image, 0, 0) & 0xffffff) != 0xffffff;
        XDestroyImage(image);
    }
    EXPECT_TRUE(drew) << "the run never drew";
    XDestroyWindow(display, window);
    // Sends the buffered destroy request now; join() would otherwise wait for a run whose window
    // still exists.
    XSync(display, False);
    // result is written by the thread, so it is read only after the join.
    run.join();
    XCloseDisplay(display);
    EXPECT_FALSE(result.timedOut) << "the run went on without its window";
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(splitLines(result.err).size(), 1u) << result.err;
    EXPECT_EQ(result.err.rfind("lumora run: the X server refused a request (", 0), 0u) << result.err;
}

}  // namespace
