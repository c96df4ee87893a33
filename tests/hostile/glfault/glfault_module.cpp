// SPDX-License-Identifier: MIT
// A plug-in for the tests only: it draws nothing, and on its third frame makes
// one GL call the driver must refuse, so that the check after every frame has
// something to catch.
#include <GL/gl.h>

#include "lumora/gl_saver_view.h"
#include "lumora/module.h"

namespace {

const uint32_t kPixelFormat[] = {73, 0};

class GLFaultView : public GLSaverView {
public:
    GLFaultView() : GLSaverView("glfault", kPixelFormat) {}

protected:
    void setUpGL(int width, int height) override { glViewport(0, 0, width, height); }
    void drawFrame() override {
        if (++frames_ == 3) glEnable(0x7FFF);  // not a capability: GL_INVALID_ENUM
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
    }

private:
    int frames_ = 0;
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion, "glfault", "A GL error on the third frame (tests only)", "Lumora_GLFault",
    []() -> ScreenSaverView* { return new GLFaultView(); }, nullptr, 0, MissingKeyRule::EachKeyItsDefault, nullptr, nullptr, 0, nullptr,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
