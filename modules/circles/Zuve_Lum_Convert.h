/*
 * Declares the view that animates the circles at a rate set by the user's speed and offers a sheet
 * to change it.
 */
#pragma once
#include "lumora/screensaver_view.h"

// The circles module's principal view.
class Zuve_Lum_Convert : public ScreenSaverView {
public:
    Zuve_Lum_Convert();
    ~Zuve_Lum_Convert() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    void setFrameSize(Size size) override;
    void animateOneFrame() override;
    double animationTimeInterval() const override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }
    OpenGLView* glView() const override { return _view; }

    // The constructor registers these under their action names; none of them uses its sender.
    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

private:
    Window* configSheet = nullptr;
    // May be null, so the handlers test it before reading or setting the slider.
    Control* pSpeed = nullptr;
    Control* pHomepageButton = nullptr;
    OpenGLView* _view = nullptr;
    bool _initedGL = false;
};
