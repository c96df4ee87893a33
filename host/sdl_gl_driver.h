// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include "lumora/gl_driver.h"

// GL contexts of one SDL window: the window's own, for the host, and one per
// view. Any of them can draw into the window's back buffer.
class SDLGLDriver : public GLDriver {
public:
    SDLGLDriver(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    bool makeCurrent() override { return makeContextCurrent(context_); }
    void* createContext() override { return SDL_GL_CreateContext(window_); }
    void destroyContext(void* context) override {
        if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }
    bool makeContextCurrent(void* context) override { return SDL_GL_MakeCurrent(window_, context) == 0; }
    void* procAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};
