// SPDX-License-Identifier: MIT
#include "lumora/gl_saver_view.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>

#include "gl_state_guard.h"

namespace {
// A null list gives just the closing 0, so the copy can be read like any other list.
std::vector<uint32_t> copyAttributes(const uint32_t* list) {
    std::vector<uint32_t> out;
    for (; list && *list; ++list) out.push_back(*list);
    out.push_back(0);
    return out;
}
}  // namespace

GLSaverView::GLSaverView(std::string moduleName, const uint32_t* pixelFormat)
    : ScreenSaverView(std::move(moduleName)), pixelFormat_(copyAttributes(pixelFormat)) {}

GLSaverView::~GLSaverView() {
    // The pipeline's GL objects go with the view's context current.
    if (pipeline_ && makeContextCurrent()) pipeline_.reset();
    if (_view) _view->removeFromSuperview();
}

bool GLSaverView::initWithFrame(Rect frame, bool isPreview) {
    if (!ScreenSaverView::initWithFrame(frame, isPreview)) return false;
    PixelFormat format(pixelFormat_.data());
    // The view starts with an empty frame, for which makeCurrentContext fails, so frames are
    // skipped until it gets a size.
    _view = static_cast<OpenGLView*>(addSubview(std::make_unique<OpenGLView>(Rect{}, format)));
    return true;
}

void GLSaverView::setFrameSize(Size size) {
    ScreenSaverView::setFrameSize(size);
    if (_view) _view->setFrameSize(size);
    _initedGL = false;
}

bool GLSaverView::enhancedActive() const { return look() == Look::Enhanced && hasEnhancedDrawing(); }

bool GLSaverView::drawsAtDisplayRate() const { return _view && enhancedActive(); }

LookPipeline& GLSaverView::pipeline() {
    if (!pipeline_) pipeline_ = std::make_unique<LookPipeline>();
    return *pipeline_;
}

void GLSaverView::setUpIfDue(bool enhanced) {
    // A change of look restarts the engine, as a resize does: the picture it
    // builds over frames starts afresh in the look it is now shown in.
    if (_initedGL && enhanced == setUpEnhancedLook_) return;
    // The engine's viewport covers the picture's pixels; where a rule
    // counts points, the engine reads the frame.
    setUpGL(_view->pixelWidth(), _view->pixelHeight());
    _initedGL = true;
    setUpEnhancedLook_ = enhanced;
    ticksSinceSetUp_ = 0;
    if (enhanced) {
        // In the view's picture, with the engine's state and picture (the
        // hidden one, when bound) as they were.
        GLint engineFramebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &engineFramebuffer);
        {
            GLStateGuard saved;
            glBindFramebuffer(GL_FRAMEBUFFER, _view->framebuffer());
            setUpEnhanced(_view->pixelWidth(), _view->pixelHeight());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(engineFramebuffer));
    }
}

void GLSaverView::animateOneFrame() {
    if (!makeContextCurrent()) return;
    if (!enhancedActive()) {
        setUpIfDue(false);
        drawFrame();
        return;
    }
    const bool hidden = enhancedTick() == EnhancedTick::HiddenClassicFrame;
    if (hidden &&
        !pipeline().bindClassicPicture(_view->pixelWidth(), _view->pixelHeight(), _view->pixelFormat().depthBits()))
        return;
    setUpIfDue(true);
    hidden ? drawFrame() : stepEngine();
    ++ticksSinceSetUp_;
    glBindFramebuffer(GL_FRAMEBUFFER, _view->framebuffer());
}

void GLSaverView::drawDisplayFrame(const DisplayFrame& frame) {
    // Nothing to show until the engine has made a frame since its set-up.
    if (!drawsAtDisplayRate() || !_initedGL || !setUpEnhancedLook_ || ticksSinceSetUp_ == 0) return;
    if (!makeContextCurrent()) return;
    {
        GLStateGuard saved;
        LookPipeline& stages = pipeline();
        stages.beginFrame(_view->pixelWidth(), _view->pixelHeight(), _view->framebuffer(), frame);
        drawEnhanced(frame);
        stages.endFrame();
    }
    glFlush();
}

bool GLSaverView::makeContextCurrent() { return _view && _view->openGLContext()->makeCurrentContext(); }
