// SPDX-License-Identifier: MIT
#pragma once
#include "lumora/gl_saver_view.h"
#include "mandelbrot_picture.h"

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
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void stepEngine() override;
    void setUpEnhanced(int width, int height) override { picture_.restart(width, height); }
    void drawEnhanced(const DisplayFrame& frame) override { picture_.draw(frame); }

private:
    // One engine frame: the tour advances every (101 - Speed)-th frame, shown
    // by the enhanced picture when given, else drawn as the classic look.
    void tourFrame(mandelbrot::Picture* enhanced);

    Window* configSheet = nullptr;
    Control* pColor = nullptr;
    Control* pFractal = nullptr;
    Control* pSpeed = nullptr;
    Control* pResolution = nullptr;
    Control* pHomepageButton = nullptr;
    mandelbrot::Picture picture_;
};
