// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/gl_saver_view.h>

#include "enhanced_picture.h"

// The fireworks module's principal view: owns the GL view, drives the harbour
// scene and its shells one frame at a time and runs the configuration sheet.
class FireworksView : public GLSaverView {
public:
    FireworksView();
    ~FireworksView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    double animationTimeInterval() const override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

    // True once a picture could not be read: the view draws nothing more.
    bool stopped() const { return stopped_; }

protected:
    void setUpGL(int width, int height) override;
    void drawFrame() override;
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void stepEngine() override;
    void setUpEnhanced(int width, int height) override;
    void drawEnhanced(const DisplayFrame& frame) override;

private:
    Window* configSheet = nullptr;
    Control* pHanabi = nullptr;
    Control* pSpeed = nullptr;
    Control* pView = nullptr;
    Control* pHomePageButton = nullptr;
    bool stopped_ = false;
    fireworks::EnhancedPicture enhanced_;
};
