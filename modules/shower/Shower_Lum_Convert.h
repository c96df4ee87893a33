#pragma once
#include <lumora/screensaver_view.h>

// The shower module's principal view: owns the GL view, drives the engine
// one frame at a time and runs the configuration sheet.
class Shower_Lum_Convert : public ScreenSaverView {
public:
    Shower_Lum_Convert();
    ~Shower_Lum_Convert() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    void setFrameSize(Size size) override;
    void animateOneFrame() override;
    double animationTimeInterval() const override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }
    OpenGLView* glView() const override { return _view; }

    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

private:
    Window* configSheet = nullptr;
    Control* pSpeed = nullptr;
    Control* pHomepageButton = nullptr;
    OpenGLView* _view = nullptr;
    bool _initedGL = false;
};
