#pragma once
#include <lumora/gl_saver_view.h>

// The shower module's principal view: owns the GL view, drives the engine
// one frame at a time and runs the configuration sheet.
class ShowerView : public GLSaverView {
public:
    ShowerView();

    bool initWithFrame(Rect frame, bool isPreview) override;
    double animationTimeInterval() const override;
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
    Control* pSpeed = nullptr;
    Control* pHomepageButton = nullptr;
};
