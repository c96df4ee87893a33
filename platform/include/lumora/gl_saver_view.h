#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lumora/gl_view.h"
#include "lumora/screensaver_view.h"

// A principal view that draws through one GL subview, with the life cycle
// every OpenGL module shares: the GL view is made in initWithFrame with the
// module's pixel format, follows every size the host sends, and the engine's
// GL set-up runs on the first frame after creation or a resize, with the
// view's own context current.
class GLSaverView : public ScreenSaverView {
public:
    // pixelFormat: the zero-terminated attribute list the GL view is made with.
    GLSaverView(std::string moduleName, const uint32_t* pixelFormat);
    ~GLSaverView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    void setFrameSize(Size size) override;
    // Makes the context current (a frame without GL draws nothing), runs
    // setUpGL when it is due, then drawFrame.
    void animateOneFrame() override;
    OpenGLView* glView() const override { return _view; }

protected:
    // The engine's set-up for a picture of this many pixels (its Init and
    // resize); the frame, in points, is that divided by the backing scale.
    virtual void setUpGL(int width, int height) = 0;
    // One frame of the engine.
    virtual void drawFrame() = 0;

    // Makes this view's context current for work outside a frame (a sheet
    // closing, the engine's shutdown). False when there is no GL.
    bool makeContextCurrent();
    // The next frame runs setUpGL again.
    void restartGL() { _initedGL = false; }
    bool initedGL() const { return _initedGL; }

private:
    std::vector<uint32_t> pixelFormat_;
    OpenGLView* _view = nullptr;
    bool _initedGL = false;
};
