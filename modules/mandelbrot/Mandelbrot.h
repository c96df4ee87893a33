#pragma once
#include "lumora/screensaver_view.h"

// The Mandelbrot module's principal view. It drives the tour itself: the tour
// advances only on every (101 - Speed)-th frame, and the view switches to
// small preview tiles while it is narrower than 320 points.
class Mandelbrot : public ScreenSaverView {
public:
    Mandelbrot();
    ~Mandelbrot() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    void setFrameSize(Size size) override;
    void animateOneFrame() override;
    double animationTimeInterval() const override { return 0.01; }
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }
    OpenGLView* glView() const override { return _view; }

    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

private:
    Window* configSheet = nullptr;
    Control* pColor = nullptr;
    Control* pFractal = nullptr;
    Control* pSpeed = nullptr;
    Control* pResolution = nullptr;
    Control* pHomepageButton = nullptr;
    OpenGLView* _view = nullptr;
    bool _initedGL = false;
};
