// SPDX-License-Identifier: MIT
#include "lumora/gl_view.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#include "lumora/gl_driver.h"

namespace {
// Framebuffer-object entry points, looked up through the driver because the
// GL 1.x headers the engines use do not declare them.
struct FramebufferFunctions {
    // The driver the pointers below were looked up through; load() compares it to tell whether
    // they still apply.
    GLDriver* loadedFrom = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    bool load(GLDriver* driver) {
        // Entry points belong to the driver that returned them, so a change of driver looks them
        // all up again. While the driver stays the same, this is just a comparison on each frame.
        if (loadedFrom == driver && genFramebuffers) return true;
        auto get = [driver](const char* name) { return driver->procAddress(name); };
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(get("glGenFramebuffers"));
        deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(get("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(get("glBindFramebuffer"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(get("glGenRenderbuffers"));
        deleteRenderbuffers = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(get("glDeleteRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(get("glBindRenderbuffer"));
        renderbufferStorage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(get("glRenderbufferStorage"));
        framebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(get("glFramebufferRenderbuffer"));
        checkFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(get("glCheckFramebufferStatus"));
        loadedFrom = driver;
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
               deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
               framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// One table shared by every view, filled by the first load().
FramebufferFunctions& fb() {
    static FramebufferFunctions f;
    return f;
}

// The pointers are not owned: a view adds itself in its constructor and takes itself out in its
// destructor.
std::vector<OpenGLView*>& registry() {
    static std::vector<OpenGLView*> views;
    return views;
}
}  // namespace

// Reads a zero-terminated list in which the depth size is followed by its value. With
// kPFADoubleBuffer, kPFADepthSize, 24, 0 the result is double-buffered with 24 depth bits. A null
// list leaves the defaults.
PixelFormat::PixelFormat(const uint32_t* attributes) {
    for (const uint32_t* a = attributes; a && *a != 0; ++a) {
        switch (*a) {
            case kPFADepthSize:
                // A zero here is taken as the end of the list. Stepping onto it would let the
                // loop's own increment run past the terminator.
                if (a[1] == 0) return;
                // The increment consumes the value, so that 24 is not read next as an attribute of
                // its own.
                depthBits_ = static_cast<int>(*++a);
                break;
            case kPFADoubleBuffer:
                doubleBuffer_ = true;
                break;
            case kPFAAccelerated:
                accelerated_ = true;
                break;
            default:
                break;
        }
    }
}

OpenGLContext::~OpenGLContext() { release(); }

// Makes the context current, creating it on first use or after the driver was replaced. It leaves
// the framebuffer alone, so releaseFramebuffer() and readPixels() can call it without building a
// new one.
bool OpenGLContext::select() {
    GLDriver* driver = currentGLDriver();
    if (!driver) return false;
    // The counter is compared, not the driver's address, since a new driver could be allocated
    // where the old one was. setGLDriver() raises it on every call.
    if (handle_ && generation_ != glDriverGeneration()) {
        // Made by a driver that is gone: so are its framebuffer and textures.
        handle_ = nullptr;
        view_.forgetFramebuffer();
    }
    if (!handle_) {
        handle_ = driver->createContext();
        generation_ = glDriverGeneration();
        if (!handle_) return false;
    }
    return driver->makeContextCurrent(handle_);
}

void OpenGLContext::release() {
    // A handle from an earlier generation is only dropped, as its driver may no longer exist. When
    // the generations match, the driver that made the handle is still the installed one, so the
    // pointer is not null.
    if (handle_ && generation_ == glDriverGeneration()) currentGLDriver()->destroyContext(handle_);
    handle_ = nullptr;
}

// The order matters: ensureFramebuffer() issues GL calls, which act on whichever context is
// current.
bool OpenGLContext::makeCurrentContext() { return select() && view_.ensureFramebuffer(); }

OpenGLView::OpenGLView(Rect frame, const PixelFormat& format)
    : View(frame), format_(format), context_(*this) {
    registry().push_back(this);
}

OpenGLView::~OpenGLView() {
    // The framebuffer goes first, because deleting it needs the context that release() destroys.
    releaseFramebuffer();
    context_.release();
    auto& views = registry();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

const std::vector<OpenGLView*>& OpenGLView::liveViews() { return registry(); }

// Clears the names without any GL call, for use when the objects are already deleted or their
// context is gone.
void OpenGLView::forgetFramebuffer() {
    fbo_ = colorRb_ = depthRb_ = 0;
    fbWidth_ = fbHeight_ = 0;
}

void OpenGLView::releaseFramebuffer() {
    if (!fbo_) return;
    GLDriver* driver = currentGLDriver();
    // If select() finds the driver replaced, it zeroes the names through forgetFramebuffer(), and
    // GL ignores a delete of name 0.
    if (driver && context_.select() && fb().load(driver)) {
        fb().deleteFramebuffers(1, &fbo_);
        fb().deleteRenderbuffers(1, &colorRb_);
        if (depthRb_) fb().deleteRenderbuffers(1, &depthRb_);
    }
    forgetFramebuffer();
}

bool OpenGLView::ensureFramebuffer() {
    GLDriver* driver = currentGLDriver();
    if (!driver || !fb().load(driver)) return false;
    // The frame is in points; the picture has backingScaleFactor pixels per point.
    int width = static_cast<int>(frame().width * backingScale_);
    int height = static_cast<int>(frame().height * backingScale_);
    // A view without an area has no picture, so makeCurrentContext() fails until the view is given
    // a size.
    if (width <= 0 || height <= 0) return false;
    // At an unchanged size the picture is kept, so an engine can go on drawing over its earlier
    // frames.
    if (fbo_ && width == fbWidth_ && height == fbHeight_) {
        fb().bindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    releaseFramebuffer();
    fb().genFramebuffers(1, &fbo_);
    fb().bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    fb().genRenderbuffers(1, &colorRb_);
    fb().bindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    fb().renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    fb().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    if (format_.depthBits() > 0) {
        fb().genRenderbuffers(1, &depthRb_);
        fb().bindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        // The request is rounded up to a format GL offers: 20 bits become 24, and 32 stay 32.
        GLenum depthFormat = format_.depthBits() <= 16   ? GL_DEPTH_COMPONENT16
                             : format_.depthBits() <= 24 ? GL_DEPTH_COMPONENT24
                                                         : GL_DEPTH_COMPONENT32;
        fb().renderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        fb().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    // A half-built framebuffer is deleted and its names zeroed, so the next call starts again from
    // nothing.
    if (fb().checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        releaseFramebuffer();
        return false;
    }
    fbWidth_ = width;
    fbHeight_ = height;
    // A new surface starts black, as a freshly mapped screen would.
    GLfloat previous[4];
    // The clear colour is part of the state an engine may set once and rely on later, so it is put
    // back after the clear.
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depthRb_ ? GL_DEPTH_BUFFER_BIT : 0));
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
    return true;
}

// Returns tightly packed RGBA rows, top row first, or an empty vector when there is no picture.
// The view's context and framebuffer stay bound afterwards.
std::vector<uint8_t> OpenGLView::readPixels() const {
    std::vector<uint8_t> pixels;
    GLDriver* driver = currentGLDriver();
    if (!fbo_ || !driver || !const_cast<OpenGLContext&>(context_).select() || !fb().load(driver)) return pixels;
    const size_t rowBytes = static_cast<size_t>(fbWidth_) * 4;
    std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(fbHeight_));
    fb().bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFinish();
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // A larger alignment could pad the rows beyond rowBytes and overrun the buffer: at 8, a row 3
    // pixels wide takes 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, fbWidth_, fbHeight_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // GL rows run bottom to top; a picture file runs top to bottom.
    pixels.resize(raw.size());
    // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < fbHeight_; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * rowBytes],
                    &raw[static_cast<size_t>(fbHeight_ - 1 - y) * rowBytes], rowBytes);
    }
    // The surface starts with alpha 0 and blending may leave any value there, so each fourth byte
    // is set to opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}
