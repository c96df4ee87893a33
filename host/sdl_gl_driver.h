#pragma once
#include <SDL.h>

#include "lumora/gl_driver.h"

// The GL context of an SDL window: views draw into framebuffers inside it and
// the host copies the picture to the window.
class SDLGLDriver : public GLDriver {
public:
    SDLGLDriver(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    void* procAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};
