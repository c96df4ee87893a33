// SPDX-License-Identifier: MIT
#include "shower_view.h"

#include <cstdint>
#include <memory>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/workspace.h>

#include "shower_engine.h"
#include "shower_settings.h"

namespace {
// Connects the shower engine to a saver view: creation loads the speed, GL set-up and each frame
// are passed on to the engine, and the sheet edits the same module-level speed that the frame
// interval is computed from.
const uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                           kPFAClosestPolicy, 0};
}

ShowerView::ShowerView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormatAttributes) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

bool ShowerView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    shower::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(shower::kPreferenceName));
    return ok;
}

void ShowerView::setUpGL(int width, int height) {
    shower::Init();
    shower::resize(width, height);
}

void ShowerView::drawFrame() { shower::doRedraw(); }

// A higher speed shortens the wait: 0.1 gives 0.1 seconds a frame, and the speed has to stay below
// 0.2 for a positive interval.
double ShowerView::animationTimeInterval() const { return 0.2f - shower::gSpeed; }

Window* ShowerView::configureSheet() {
    // On a failed load the slider is left alone and the sheet pointer is returned as it stands,
    // which may be null.
    if (!loadNibNamed("shower", this)) return configSheet;
    if (pSpeed) pSpeed->setFloatValue(shower::gSpeed);
    return configSheet;
}

void ShowerView::changeSheet(Control*) {
    if (pSpeed) shower::gSpeed = pSpeed->floatValue();
}

// Stores the speed; the sprays carry on where they are.
void ShowerView::closeSheet(Control*) {
    // Without a store the sheet still closes, and the chosen speed lasts only in memory.
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(shower::kPreferenceName))
        shower::writeSettings(*store);
    App::endSheet(configSheet);
}

void ShowerView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
