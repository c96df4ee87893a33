/*
 * Places an OpenGLView inside a ScreenSaverView and runs an engine's drawing in it. Engine set-up
 * waits until a context is current: a size change clears _initedGL, and the next frame that gets a
 * context calls setUpGL before drawFrame.
 */
#include "lumora/gl_saver_view.h"

#include <memory>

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

void GLSaverView::animateOneFrame() {
    if (!makeContextCurrent()) return;
    if (!_initedGL) {
        // The engine's viewport covers the picture's pixels; where a rule
        // counts points, the engine reads the frame.
        setUpGL(_view->pixelWidth(), _view->pixelHeight());
        _initedGL = true;
    }
    drawFrame();
}

bool GLSaverView::makeContextCurrent() { return _view && _view->openGLContext()->makeCurrentContext(); }
