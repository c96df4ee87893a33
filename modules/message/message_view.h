// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include <lumora/gl_saver_view.h>

#include "message_enhanced.h"

// The message module's principal view: owns the GL view, drives the engine
// one frame at a time and runs the configuration sheet with its font menu and
// message box.
class MessageView : public GLSaverView {
public:
    MessageView();
    ~MessageView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    double animationTimeInterval() const override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    void changeSheet(Control* sender);
    // The message box's editing has ended: the engine shows its text from the
    // next frame on, with the characters drawn afresh.
    void changeMessage(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

protected:
    void setUpGL(int width, int height) override;
    void drawFrame() override;
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void stepEngine() override;
    void setUpEnhanced(int width, int height) override;
    void drawEnhanced(const DisplayFrame& frame) override;

private:
    // Warns that only the first characters of a message are shown: once per
    // text while the sheet is open, so ending the edit and pressing OK do not
    // warn twice.
    void alertIfTooLong(const std::string& text);

    Window* configSheet = nullptr;
    Control* pFont = nullptr;
    Control* pMessage = nullptr;
    Control* pMessageBox = nullptr;
    Control* pType = nullptr;
    Control* pSpeed = nullptr;
    Control* pHomepageButton = nullptr;
    std::string alertedMessage_;
    message::EnhancedMessage enhanced_;  // the last text the over-length alert was shown for
};
