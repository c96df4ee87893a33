// SPDX-License-Identifier: MIT
#pragma once
#include "circles_picture.h"
#include "lumora/gl_saver_view.h"

// The circles module's principal view.
class CirclesView : public GLSaverView {
public:
    CirclesView();
    ~CirclesView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    double animationTimeInterval() const override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    // The sheet's actions: changeSheet alters the running speed, closeSheet stores it and ends the
    // sheet.
    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

protected:
    void setUpGL(int width, int height) override;
    void drawFrame() override;
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    // Advances the discs and records them without drawing; drawEnhanced later paints what has been
    // recorded since its last layer update.
    void stepEngine() override;
    void setUpEnhanced(int width, int height) override;
    void drawEnhanced(const DisplayFrame& frame) override;

private:
    Window* configSheet = nullptr;
    // Null until the outlet registered in the constructor is connected, so its users test it
    // first.
    Control* pSpeed = nullptr;
    Control* pHomepageButton = nullptr;
    // Holds a GL program, which the destructor releases with the context current.
    circles::Picture picture_;
};
