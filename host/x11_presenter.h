// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

class OpenGLView;

// Shows a GL view's picture in an X window through a shared-memory image:
// the picture is read once, already the window's way up and in its byte
// order, and the X server copies it from shared memory. On a software
// renderer this costs a fraction of a GL copy into the window's back buffer
// followed by a buffer swap, which the display then copies again.
//
// Works for a local X server with the shared-memory extension and a 24- or
// 32-bit window with a byte per channel; create() returns null otherwise, and the caller
// presents through GL instead.
class X11Presenter {
public:
    static std::unique_ptr<X11Presenter> create(SDL_Window* window);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Runs in the view's context. False when the picture could not be shown.
    // brightness below 1 dims the picture towards black.
    bool present(OpenGLView& view, double brightness = 1.0);
    // The window's size in pixels when the last picture was shown. A window
    // someone else made (a screen saver daemon's) may be resized without the
    // window library hearing of it; this is read from the server.
    int windowWidth() const;
    int windowHeight() const;
    // A line of text drawn over every picture from now on (empty: none).
    void setCaption(const std::string& text);

private:
    X11Presenter() = default;
    bool ensureImage(int width, int height);
    void releaseImage();
    void drawCaption(int x, int y);

    struct State;
    std::unique_ptr<State> state_;
};

// The root window of the X display with this name (null: $DISPLAY), 0 when
// there is no such display.
unsigned long rootWindowOf(const char* displayName);
