#pragma once
#include "lumora/gl_saver_view.h"

// The Mandelbrot module's principal view. It drives the tour itself: the tour
// advances only on every (101 - Speed)-th frame, and the view switches to
// small preview tiles while it is narrower than 320 points.
class MandelbrotView : public GLSaverView {
public:
    MandelbrotView();
    ~MandelbrotView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    double animationTimeInterval() const override { return 0.01; }
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

protected:
    void setUpGL(int width, int height) override;
    void drawFrame() override;

private:
    Window* configSheet = nullptr;
    Control* pColor = nullptr;
    Control* pFractal = nullptr;
    Control* pSpeed = nullptr;
    Control* pResolution = nullptr;
    Control* pHomepageButton = nullptr;
};
