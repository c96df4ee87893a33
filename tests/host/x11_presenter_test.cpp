// SPDX-License-Identifier: MIT
// The window presenter, in a real X server: what the GL view holds appears in
// the window upright and in its colours.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>
#include <thread>

#include "lumora/gl_view.h"
#include "sdl_gl_driver.h"
#include "virtual_display.h"
#include "x11_presenter.h"

namespace {
// Reads a single pixel back from the X server. The mask keeps the low 24 bits, so the failure
// value ~0UL can't be mistaken for a colour, white (0xffffff) included.
unsigned long pixelAt(Display* display, ::Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0UL;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}
}  // namespace

TEST(X11Presenter, ShowsTheViewUprightInItsColours) {
    VirtualDisplay xvfb;
    if (!xvfb.ready()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb), so no X server to test in";
    // SDL looks up DISPLAY when its video part starts, so this must come before SDL_Init.
    setenv("DISPLAY", xvfb.name().c_str(), 1);
    unsetenv("EGL_PLATFORM");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("presenter", 0, 0, 64, 48, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    {
        SDLGLDriver driver(window, context);
        // The driver is set before the view is made and stays set until the presenter is gone.
        setGLDriver(&driver);
        const uint32_t format[] = {0};
        OpenGLView view(Rect{0, 0, 64, 48}, PixelFormat(format));
        ASSERT_TRUE(view.openGLContext()->makeCurrentContext());
        // Red on top, blue below: GL's first rows are the picture's bottom.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // The scissor box limits the second clear to GL rows 0 to 23, the lower half of 48, so
        // rows 24 to 47 stay red.
        glScissor(0, 0, 64, 24);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        std::unique_ptr<X11Presenter> presenter = X11Presenter::create(window);
        ASSERT_NE(presenter, nullptr) << "a local Xvfb offers shared-memory images";
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        Display* display = info.info.x11.display;
        XWindowAttributes attributes{};
        // Waits up to 100 x 20 ms for the window to be mapped: reading an image from an unviewable
        // window is an X error, not a null result.
        for (int i = 0; i < 100; ++i) {
            SDL_PumpEvents();
            XGetWindowAttributes(display, info.info.x11.window, &attributes);
            if (attributes.map_state == IsViewable) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(attributes.map_state, IsViewable);
        ASSERT_TRUE(presenter->present(view));
        // X counts rows from the top: y = 2 is GL row 45, in the red half, and y = 45 is GL row 2,
        // in the blue. A picture shown upside down would swap them.
        EXPECT_EQ(pixelAt(display, info.info.x11.window, 10, 2), 0xff0000UL);
        EXPECT_EQ(pixelAt(display, info.info.x11.window, 10, 45), 0x0000ffUL);
        // The presenter goes while its window and context still exist, and the global driver
        // pointer is cleared before the driver on this block's stack is destroyed.
        presenter.reset();
        setGLDriver(nullptr);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
