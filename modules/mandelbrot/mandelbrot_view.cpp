// SPDX-License-Identifier: MIT
#include "mandelbrot_view.h"

#include "draw.h"
#include "engine_state.h"
#include "lumora/defaults.h"
#include "lumora/module_support.h"
#include "lumora/workspace.h"

using namespace mandelbrot;

namespace {
constexpr const char* kPreferenceName = "Mandelbrot";
constexpr const char* kNibName = "mandelbrot";
constexpr double kPreviewWidth = 320;  // narrower views use 32-texel tiles
// Accelerated; no depth buffer: the tour never needs one.
constexpr uint32_t kPixelFormat[] = {kPFAAccelerated, 0};

constexpr float kDefaultSpeed = 100, kDefaultFractal = 0, kDefaultColor = 0, kDefaultResolution = 1;

// A popup's choice, or 0 when the sheet has no such control.
float selectedIndex(const Control* popup) { return popup ? static_cast<float>(popup->indexOfSelectedItem()) : 0; }
}  // namespace

MandelbrotView::MandelbrotView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormat) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pColor", &pColor);
    registerOutlet("pFractal", &pFractal);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pResolution", &pResolution);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

MandelbrotView::~MandelbrotView() {
    // The texture names belong to the GL context, so release them with it current.
    if (makeContextCurrent()) {
        End();
        picture_.release();
    }
    texturesAllocated = false;
}

bool MandelbrotView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    // The settings are all read when "Speed" was ever stored, else all take their defaults.
    ScreenSaverDefaults* defaults = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    if (defaults && defaults->objectForKey("Speed")) {
        gSpeed = defaults->floatForKey("Speed");
        gFractal = defaults->floatForKey("Fractal");
        gColor = defaults->floatForKey("Color");
        gResolution = defaults->floatForKey("Resolution");
    } else {
        gSpeed = kDefaultSpeed;
        gFractal = kDefaultFractal;
        gColor = kDefaultColor;
        gResolution = kDefaultResolution;
    }
    flgPreview = frame.width < kPreviewWidth;
    return ok;
}

void MandelbrotView::setUpGL(int width, int height) {
    Init();
    resize(width, height);
}

void MandelbrotView::drawFrame() { tourFrame(nullptr); }

void MandelbrotView::stepEngine() { tourFrame(&picture_); }

void MandelbrotView::tourFrame(Picture* enhanced) {
    // Crossing the preview width restarts the tour at the other tile size.
    const bool narrow = frame().width < kPreviewWidth;
    if (narrow != static_cast<bool>(flgPreview)) {
        End();
        flgPreview = narrow;
        Init();
    }
    ++CountWait;
    if (static_cast<float>(CountWait) > 100 - gSpeed) {
        if (enhanced) {
            enhanced->beginStep(CountWait * animationTimeInterval());
            advanceTour(*enhanced);
        } else {
            doRedraw();
        }
        CountWait = 0;
    } else if (enhanced) {
        enhanced->engineFrameWithoutStep(animationTimeInterval());
    }
    if (NOWPATTERN != OLDPATTERN || COUNTCHANNEL != OLDCOUNTCHANNEL) {
        MODULE_LOG("pattern : %d - %d", NOWPATTERN, COUNTCHANNEL);
        OLDPATTERN = NOWPATTERN;
        OLDCOUNTCHANNEL = COUNTCHANNEL;
    }
}

Window* MandelbrotView::configureSheet() {
    // The Fractal choice is left as the layout has it; changeSheet reads it back.
    if (loadNibNamed(kNibName, this)) {
        if (pSpeed) pSpeed->setIntValue(settingInt(gSpeed));
        if (pColor) pColor->selectItemAtIndex(settingInt(gColor));
        if (pResolution) pResolution->selectItemAtIndex(settingInt(gResolution));
    }
    return configSheet;
}

void MandelbrotView::changeSheet(Control*) {
    gSpeed = pSpeed ? static_cast<float>(pSpeed->intValue()) : 0;
    gFractal = selectedIndex(pFractal);
    gColor = selectedIndex(pColor);
    gResolution = selectedIndex(pResolution);
}

void MandelbrotView::closeSheet(Control*) {
    restartGL();  // the tour restarts with the new settings on the next frame
    if (ScreenSaverDefaults* defaults = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName)) {
        defaults->setFloat(gSpeed, "Speed");
        defaults->setFloat(gFractal, "Fractal");
        defaults->setFloat(gColor, "Color");
        defaults->setFloat(gResolution, "Resolution");
        defaults->synchronize();
    }
    App::endSheet(configSheet);
}

void MandelbrotView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
