// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/gl_saver_view.h>

#include <memory>
#include <string>

namespace aquarium {
class EnhancedTank;
}

// The aquarium's principal view. It may show the tank smaller than its area
// (70 % or 50 %, centred), sets the scene up on the first frame after
// creation, a resize or the sheet's OK, draws the user's pictures behind and
// in front of the creatures and schedules the sounds.
class AquariumView : public GLSaverView {
public:
    AquariumView();
    ~AquariumView() override;

    bool initWithFrame(Rect frame, bool isPreview) override;
    void setFrameSize(Size size) override;
    double animationTimeInterval() const override { return 0.025; }
    bool hasConfigureSheet() const override { return true; }
    Window* configureSheet() override;
    bool performGammaFade() const override { return true; }

    void getSheetValue();
    void changeSheet(Control* sender);
    void closeSheet(Control* sender);
    void jumpHomepage(Control* sender);
    // The object window: shown from the settings sheet, it launches the
    // object editor and closes again.
    void showObjectWindow(Control* sender);
    void setObject(Control* sender);
    void closeObjectWindow(Control* sender);
    Window* objectWindowShown() const { return objectWindowShown_ ? objectWindow : nullptr; }

protected:
    void setUpGL(int width, int height) override;
    void drawFrame() override;
    // The enhanced look steps the engine without its classic drawing and
    // draws the tank at the display's rate.
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void stepEngine() override;
    void setUpEnhanced(int width, int height) override;
    void drawEnhanced(const DisplayFrame& frame) override;

private:
    void scheduleSounds();

    std::unique_ptr<aquarium::EnhancedTank> enhanced_;
    Window* configSheet = nullptr;
    Window* objectWindow = nullptr;
    Control* pScreen = nullptr;
    Control *pA = nullptr, *pB = nullptr, *pC = nullptr, *pD = nullptr, *pE = nullptr, *pF = nullptr,
            *pG = nullptr, *pH = nullptr, *pX = nullptr, *pShark = nullptr, *pManta = nullptr;
    Control* pCount = nullptr;
    Control* pCountDisplay = nullptr;
    Control* pVolume = nullptr;
    Control* pHomepageButton = nullptr;
    bool objectWindowShown_ = false;
};

namespace aquarium {

// The picture size in force: gScreen, or 0 in the preview and in views
// narrower than 360 points.
extern float scsize;
void SetPreviewMode(bool preview);
bool IsPreview();

constexpr double kNarrowView = 360;  // points

// The size and origin the GL view takes inside an area of `area` points for
// picture size `size` (0 full, 1 70 %, 2 50 %); false for any other size,
// which leaves the GL view as it is.
bool glViewPlacement(int size, Size area, Rect* placement);

// The program that edits the tank's objects (`lumora objects`): the lumora
// program beside the running one when it is there, else found on the PATH.
std::string objectEditorProgram();

}  // namespace aquarium
