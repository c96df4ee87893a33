// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/gl_saver_view.h>

#include "lineart_picture.h"

// The line art module's principal view: owns the GL view, drives the engine
// one step per frame and runs the configuration sheet.
class LineArtView : public GLSaverView {
public:
    LineArtView();

    bool initWithFrame(Rect frame, bool isPreview) override;
    // Evaluated from the shared setting on each call: a speed of 0.2 gives 0.1 seconds between
    // frames.
    double animationTimeInterval() const override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    // Copies the controls into the shared settings at once, without storing them; closeSheet does
    // the storing and restarts the figure.
    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

protected:
    void setUpGL(int width, int height) override;
    void drawFrame() override;
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void stepEngine() override { picture_.stepEngine(); }
    // Drops the earlier trail, so that the first enhanced frame does not glide from an outdated
    // figure.
    void setUpEnhanced(int, int) override { picture_.restart(); }
    void drawEnhanced(const DisplayFrame& frame) override { picture_.draw(pipeline(), frame.phase); }

private:
    // These pointers start null, so the sheet's methods test each control before using it.
    Window* configSheet = nullptr;
    Control* propLines = nullptr;
    Control* propColor = nullptr;
    Control* propSpeed = nullptr;
    Control* propShadowLines = nullptr;
    Control* propPolygon = nullptr;
    Control* pColorChange = nullptr;
    Control* pHomepageButton = nullptr;
    // Belongs to this view, while the engine it steps is module-level state.
    lineart::Picture picture_;
};
