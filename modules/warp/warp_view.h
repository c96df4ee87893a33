// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/gl_saver_view.h>

#include "sound_list_source.h"
#include "warp_enhanced.h"

// The warp module's principal view: owns the GL view, drives the flight one
// frame at a time, runs the settings sheet and owns the user's sound list,
// which the sheet edits and OK writes back to its file.
class WarpView : public GLSaverView {
public:
    WarpView();
    ~WarpView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    void changeSheet(Control* sender);
    void changeVolume(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);

    // The sound list's buttons: add files from an open panel, move the
    // selected entry up or down (a beep when it cannot move).
    void openDoc(Control* sender);
    void Up(Control* sender);
    void Down(Control* sender);
    const std::optional<std::vector<std::string>>& GetFileList() const;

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
    Control* listBox = nullptr;
    Control* pColor = nullptr;
    Control* pMove = nullptr;
    Control* pSpeed = nullptr;
    Control* pStar = nullptr;
    Control* pTurn = nullptr;
    Control* pSound = nullptr;
    Control* pVolume = nullptr;
    Control* pUra = nullptr;
    Control* listBoxDataSrc = nullptr;
    Control* pHomepageButton = nullptr;
    SoundListSource dataSource_;
    warp::EnhancedFlight enhanced_;
};
