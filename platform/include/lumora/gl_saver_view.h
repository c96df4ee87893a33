// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumora/enhanced_tick.h"
#include "lumora/gl_view.h"
#include "lumora/look_pipeline.h"
#include "lumora/screensaver_view.h"

// A principal view that draws through one GL subview, with the life cycle
// every OpenGL module shares: the GL view is made in initWithFrame with the
// module's pixel format, follows every size the host sends, and the engine's
// GL set-up runs on the first frame after creation or a resize, with the
// view's own context current.
//
// A module may also offer an enhanced drawing (see docs/look.md). In the
// enhanced look its engine then still moves on once per interval through
// animateOneFrame, exactly as in the classic look, while the host asks for
// pictures at the display's rate through drawDisplayFrame; each picture is
// drawn by drawEnhanced with the time since the last engine frame as a phase.
class GLSaverView : public ScreenSaverView {
public:
    // How the engine moves on in the enhanced look: HiddenClassicFrame runs
    // drawFrame into a picture nobody sees (pipeline().classicPicture()),
    // StepOnly runs stepEngine instead.
    using EnhancedTick = ::EnhancedTick;
    // pixelFormat: the zero-terminated attribute list the GL view is made with.
    GLSaverView(std::string moduleName, const uint32_t* pixelFormat);
    ~GLSaverView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    void setFrameSize(Size size) override;
    // Makes the context current (a frame without GL draws nothing), runs
    // setUpGL when it is due, then drawFrame.
    void animateOneFrame() override;
    OpenGLView* glView() const override { return _view; }
    // True in the enhanced look for a module that has an enhanced drawing.
    bool drawsAtDisplayRate() const override;
    void drawDisplayFrame(const DisplayFrame& frame) override;

protected:
    // The engine's set-up for a picture of this many pixels (its Init and
    // resize); the frame, in points, is that divided by the backing scale.
    virtual void setUpGL(int width, int height) = 0;
    // One frame of the engine.
    virtual void drawFrame() = 0;

    // The enhanced look. A module without an enhanced drawing draws its
    // classic picture at its interval in both looks.
    virtual bool hasEnhancedDrawing() const { return false; }
    virtual EnhancedTick enhancedTick() const { return EnhancedTick::HiddenClassicFrame; }
    virtual void stepEngine() {}
    // After setUpGL in the enhanced look (textures of the enhanced drawing).
    virtual void setUpEnhanced(int /*width*/, int /*height*/) {}
    // One picture at the display's rate, into the view's picture, with the
    // engine's GL state saved around it (whatever this changes is undone).
    // It must not change the engine's state nor draw its random numbers.
    virtual void drawEnhanced(const DisplayFrame& /*frame*/) {}
    // The shared stages for drawEnhanced.
    LookPipeline& pipeline();

    // Makes this view's context current for work outside a frame (a sheet
    // closing, the engine's shutdown). False when there is no GL.
    bool makeContextCurrent();
    // The next frame runs setUpGL again.
    void restartGL() { _initedGL = false; }

private:
    bool enhancedActive() const;
    void setUpIfDue(bool enhanced);

    std::vector<uint32_t> pixelFormat_;
    OpenGLView* _view = nullptr;
    bool _initedGL = false;
    bool setUpEnhancedLook_ = false;  // which look the last set-up was for
    long ticksSinceSetUp_ = 0;
    std::unique_ptr<LookPipeline> pipeline_;
};
