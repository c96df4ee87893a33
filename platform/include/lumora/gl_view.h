// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "lumora/view.h"

// Pixel-format attribute codes understood by PixelFormat.
enum PixelFormatAttribute : uint32_t {
    kPFADoubleBuffer = 5,
    kPFADepthSize = 12,
    kPFAMinimumPolicy = 51,
    kPFAAccelerated = 73,
    kPFAClosestPolicy = 74,
};

// The formats the modules ask for: accelerated with a depth buffer of at least
// 16 bits (the closest match the driver has), or accelerated with no depth
// buffer, for a module that draws flat.
inline constexpr uint32_t kDepthPixelFormat[] = {kPFAAccelerated,   kPFADepthSize,     16,
                                                 kPFAMinimumPolicy, kPFAClosestPolicy, 0};
inline constexpr uint32_t kFlatPixelFormat[] = {kPFAAccelerated, 0};

// Parsed from a zero-terminated attribute list. Only the depth size changes the
// surface: the others are accepted and recorded.
class PixelFormat {
public:
    explicit PixelFormat(const uint32_t* attributes);
    int depthBits() const { return depthBits_; }
    bool doubleBuffer() const { return doubleBuffer_; }
    bool accelerated() const { return accelerated_; }

private:
    int depthBits_ = 0;
    bool doubleBuffer_ = false;
    bool accelerated_ = false;
};

class OpenGLView;

// The GL context of one OpenGLView, made by the installed driver on first
// use. Making it current also binds the view's offscreen framebuffer,
// (re)allocating it when the view's size has changed.
class OpenGLContext {
public:
    explicit OpenGLContext(OpenGLView& view) : view_(view) {}
    ~OpenGLContext();
    OpenGLContext(const OpenGLContext&) = delete;
    OpenGLContext& operator=(const OpenGLContext&) = delete;
    // Returns false when no GL can be had (no driver, no context, or the
    // framebuffer could not be made).
    bool makeCurrentContext();

private:
    friend class OpenGLView;
    // Makes the context current without touching the framebuffer; false when
    // it cannot be had.
    bool select();
    void release();

    OpenGLView& view_;
    void* handle_ = nullptr;
    unsigned long generation_ = 0;
};

// A GL surface that keeps what was drawn into it until the engine clears it:
// an offscreen framebuffer (colour RGBA8, plus a depth buffer when the pixel
// format asks for one) that the host presents or reads back.
class OpenGLView : public View {
public:
    OpenGLView(Rect frame, const PixelFormat& format);
    ~OpenGLView() override;

    OpenGLContext* openGLContext() { return &context_; }
    const PixelFormat& pixelFormat() const { return format_; }

    // Pixels per point of the display the view is shown on (2 on a display
    // scaled by 2): the picture has that many more pixels on each side than
    // the frame has points. 1 unless the host says otherwise.
    void setBackingScaleFactor(double scale) { backingScale_ = scale > 0 ? scale : 1; }
    double backingScaleFactor() const { return backingScale_; }

    // The framebuffer object holding the picture (0 before the first makeCurrentContext).
    unsigned framebuffer() const { return fbo_; }
    int pixelWidth() const { return fbWidth_; }
    int pixelHeight() const { return fbHeight_; }
    // Reads the picture back as top-row-first RGBA rows with alpha forced to 255
    // (what a person sees on an opaque screen). Empty when there is no picture.
    std::vector<uint8_t> readPixels() const;

    // Every live GL view, so the host can find the one to present.
    static const std::vector<OpenGLView*>& liveViews();

private:
    friend class OpenGLContext;
    bool ensureFramebuffer();
    void releaseFramebuffer();
    void forgetFramebuffer();

    PixelFormat format_;
    OpenGLContext context_;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int fbWidth_ = 0, fbHeight_ = 0;
    double backingScale_ = 1;
};
