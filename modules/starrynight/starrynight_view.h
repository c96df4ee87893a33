// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/gl_saver_view.h>

#include "night_city_enhanced.h"

// The starry night module's principal view: owns the GL view, drives the
// night city engine one frame at a time and runs the configuration sheet.
class StarryNightView : public GLSaverView {
public:
    StarryNightView();
    ~StarryNightView() override;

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
    bool hasEnhancedDrawing() const override { return true; }
    void setUpEnhanced(int width, int height) override;
    void drawEnhanced(const DisplayFrame& frame) override;

private:
    Window* configSheet = nullptr;
    Control* pSpeed = nullptr;
    Control* pScene = nullptr;
    Control* pOption = nullptr;
    Control* pHomepageButton = nullptr;
    starrynight::EnhancedCity enhanced_;
};
