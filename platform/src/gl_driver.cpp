// SPDX-License-Identifier: MIT
#include "lumora/gl_driver.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>

namespace {
GLDriver*& driverSlot() {
    static GLDriver* d = nullptr;
    return d;
}

unsigned long& generation() {
    static unsigned long g = 0;
    return g;
}

// A desktop-GL compatibility context with no surface of its own: all drawing
// goes to the views' framebuffer objects.
class HeadlessEGLDriver : public GLDriver {
public:
    ~HeadlessEGLDriver() override {
        // The display is shared by every driver in the process, so it stays
        // initialised; only this driver's own context goes.
        if (display_ != EGL_NO_DISPLAY && context_ != EGL_NO_CONTEXT) destroyContext(context_);
    }

    bool open(std::string* error) {
        // Mesa's software renderer draws on the calling thread unless the
        // caller chose a thread count. With drawing threads, Mesa 22 frees a
        // finished frame's fence while the thread that signalled it may still
        // be unlocking it, a late write into freed memory that corrupts the
        // heap now and then under load. The pictures are the same
        // either way. Mesa reads the count when the display is initialised,
        // once a process; what the process starts inherits it.
        setenv("LP_NUM_THREADS", "0", 0);
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        if (display_ == EGL_NO_DISPLAY) {
            *error = "no EGL display (surfaceless platform unavailable)";
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display_, &major, &minor)) {
            display_ = EGL_NO_DISPLAY;
            *error = "EGL could not be initialised";
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_API)) {
            *error = "EGL offers no desktop OpenGL";
            return false;
        }
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        eglChooseConfig(display_, configAttribs, &config, 1, &count);
        config_ = count > 0 ? config : EGL_NO_CONFIG_KHR;
        context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttribs_);
        if (context_ == EGL_NO_CONTEXT) {
            *error = "no OpenGL compatibility context could be created";
            return false;
        }
        if (!makeCurrent()) {
            *error = "the OpenGL context could not be made current";
            return false;
        }
        return true;
    }

    bool makeCurrent() override { return makeContextCurrent(context_); }

    // Passes no share context, so textures and framebuffers made in one context do not exist in
    // another.
    void* createContext() override {
        EGLContext c = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttribs_);
        return c == EGL_NO_CONTEXT ? nullptr : c;
    }

    void destroyContext(void* context) override {
        if (!context) return;
        // EGL puts off destroying a context while it is current, so it is unbound first.
        if (eglGetCurrentContext() == context) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display_, static_cast<EGLContext>(context));
    }

    bool makeContextCurrent(void* context) override {
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context)) ==
               EGL_TRUE;
    }

    void* procAddress(const char* name) override {
        return reinterpret_cast<void*>(eglGetProcAddress(name));
    }

private:
    static constexpr EGLint contextAttribs_[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = EGL_NO_CONFIG_KHR;
    EGLContext context_ = EGL_NO_CONTEXT;
};
}  // namespace

// Even setting the same driver again raises the generation, and with it makes existing handles out
// of date.
void setGLDriver(GLDriver* driver) {
    driverSlot() = driver;
    ++generation();
}

unsigned long glDriverGeneration() { return generation(); }

GLDriver* currentGLDriver() { return driverSlot(); }

std::unique_ptr<GLDriver> createHeadlessGLDriver(std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    auto driver = std::make_unique<HeadlessEGLDriver>();
    if (!driver->open(error)) return nullptr;
    return driver;
}
