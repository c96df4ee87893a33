// SPDX-License-Identifier: MIT
#include "fireworks_view.h"

#include <cstdint>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/workspace.h>

#include "hanabi_engine.h"
#include "hanabi_settings.h"
#include "harbour_scene.h"

namespace {
// Connects the saver's view callbacks to the module-level firework engine, scene and settings.
// Initialisation loads the settings, GL set-up prepares the scene, and frames then go either
// through drawFrame or through stepEngine and drawEnhanced. A failed Init sets stopped_, which
// turns the drawing and stepping callbacks into no-ops. The settings are globals, so the sheet's
// handlers change them for every view at once.
const uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                           kPFAClosestPolicy, 0};
}

FireworksView::FireworksView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormatAttributes) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pHanabi", &pHanabi);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pView", &pView);
    registerOutlet("pHomePageButton", &pHomePageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

FireworksView::~FireworksView() {
    // Textures and the enhanced picture are released only with this view's context current; the
    // engine's shutdown deals with sound alone, so it runs either way.
    if (makeContextCurrent()) {
        fireworks::releaseTextures();
        enhanced_.release();
    }
    fireworks::Hanabi_End();
}

bool FireworksView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    fireworks::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(fireworks::kPreferenceName));
    fireworks::gPreview = isPreview ? 1 : 0;
    return ok;
}

void FireworksView::setUpGL(int width, int height) {
    if (stopped_) return;
    if (!fireworks::Init()) {
        stopped_ = true;
        return;
    }
    fireworks::resize(width, height);
}

void FireworksView::drawFrame() {
    if (!stopped_) fireworks::doRedraw();
}

void FireworksView::stepEngine() {
    if (!stopped_) enhanced_.stepEngine();
}

void FireworksView::setUpEnhanced(int, int) {
    if (!stopped_) enhanced_.setUp();
}

void FireworksView::drawEnhanced(const DisplayFrame& frame) {
    if (!stopped_) enhanced_.draw(pipeline(), frame);
}

// With the default speed of 0.2 a frame lasts about 0.1 seconds; a higher speed shortens it.
double FireworksView::animationTimeInterval() const { return 0.3f - fireworks::gSpeed; }

Window* FireworksView::configureSheet() {
    // When loading fails the outlet is returned as it stands, which is null if no sheet was ever
    // loaded.
    if (!loadNibNamed("fireworks", this)) return configSheet;
    if (pSpeed) pSpeed->setFloatValue(fireworks::gSpeed);
    if (pHanabi) pHanabi->setFloatValue(fireworks::gHanabi);
    if (pView) pView->selectItemAtIndex(fireworks::viewIndex());
    return configSheet;
}

void FireworksView::changeSheet(Control*) {
    if (pSpeed) fireworks::gSpeed = pSpeed->floatValue();
    if (pHanabi) fireworks::gHanabi = pHanabi->floatValue();
    // The item index becomes the camera number: item 1 is stored as 1.0, which currentView() reads
    // as the harbour view.
    if (pView) fireworks::gView = static_cast<float>(pView->indexOfSelectedItem());
}

// Stores the settings and sets the scene up again; the shells carry on where
// they are. The sheet closes outside a frame, so the set-up runs in this
// view's context; when that cannot be had, the next frame does it instead.
void FireworksView::closeSheet(Control*) {
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(fireworks::kPreferenceName))
        fireworks::writeSettings(*store);
    App::endSheet(configSheet);
    if (!stopped_) {
        if (makeContextCurrent())
            stopped_ = !fireworks::Init();
        else
            restartGL();
    }
    // From here on soundTheBurst() clears SoundInit, so bursts stay silent until a view is
    // initialised with isPreview false.
    fireworks::gPreview = 1;
}

void FireworksView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
