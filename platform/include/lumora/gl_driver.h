// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>

// Where GL comes from: an SDL window, or a headless EGL context on Mesa.
// Every view draws with a context of its own (so one view's GL state never
// leaks into another's); the driver also keeps a context of its own for GL
// work outside any view.
class GLDriver {
public:
    virtual ~GLDriver() = default;
    // Makes the driver's own context current.
    virtual bool makeCurrent() = 0;
    // A new context for one view; nullptr when none can be made.
    virtual void* createContext() = 0;
    virtual void destroyContext(void* context) = 0;
    virtual bool makeContextCurrent(void* context) = 0;
    virtual void* procAddress(const char* name) = 0;
};

// Installs the driver views use (nullptr removes it). The caller keeps
// ownership. Views drawn with an earlier driver start afresh with the new one.
void setGLDriver(GLDriver* driver);
GLDriver* currentGLDriver();
// Changes every time a driver is installed or removed.
unsigned long glDriverGeneration();

// A headless desktop-GL compatibility context through EGL (surfaceless Mesa),
// current on return. Returns nullptr with a reason in *error when none can be made.
std::unique_ptr<GLDriver> createHeadlessGLDriver(std::string* error);
