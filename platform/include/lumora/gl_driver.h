#pragma once
#include <memory>
#include <string>

// The process's one GL context, supplied by whatever hosts the modules: an
// SDL window, or a headless EGL context on Mesa. Views draw into framebuffers
// inside it.
class GLDriver {
public:
    virtual ~GLDriver() = default;
    virtual bool makeCurrent() = 0;
    virtual void* procAddress(const char* name) = 0;
};

// Installs the driver views use (nullptr removes it). The caller keeps ownership.
void setGLDriver(GLDriver* driver);
GLDriver* currentGLDriver();

// A headless desktop-GL compatibility context through EGL (surfaceless Mesa).
// Returns nullptr with a reason in *error when none can be made.
std::unique_ptr<GLDriver> createHeadlessGLDriver(std::string* error);
