// SPDX-License-Identifier: MIT
#include "starrynight_view.h"

#include <cstdint>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/workspace.h>

#include "night_city.h"
#include "starry_settings.h"

namespace {
const uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                           kPFAClosestPolicy, 0};

// A popup index from its float, truncated; a value no int holds selects nothing.
int popupIndex(float value) {
    return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : -1;
}
}  // namespace

StarryNightView::StarryNightView()
    : GLSaverView(LUMORA_MODULE_NAME, kPixelFormatAttributes) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pScene", &pScene);
    registerOutlet("pOption", &pOption);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

StarryNightView::~StarryNightView() { starrynight::drawEnd(); }

bool StarryNightView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    starrynight::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(starrynight::kPreferenceName));
    return ok;
}

void StarryNightView::setUpGL(int width, int height) {
    starrynight::Init_first();
    starrynight::resize(width, height);
}

// In the enhanced look the classic frame is drawn out of sight, and the
// enhanced drawing reads what it changed.
void StarryNightView::drawFrame() {
    starrynight::doRedraw();
    if (look() == Look::Enhanced) enhanced_.afterEngineFrame();
}

void StarryNightView::setUpEnhanced(int, int) { enhanced_.reset(); }

void StarryNightView::drawEnhanced(const DisplayFrame& frame) { enhanced_.draw(pipeline(), frame); }

double StarryNightView::animationTimeInterval() const { return 0.5f - starrynight::gSpeed; }

Window* StarryNightView::configureSheet() {
    if (!loadNibNamed("starrynight", this)) return configSheet;
    if (pSpeed) pSpeed->setFloatValue(starrynight::gSpeed);
    if (pScene) pScene->selectItemAtIndex(popupIndex(starrynight::gScene));
    if (pOption) pOption->selectItemAtIndex(popupIndex(starrynight::gOption));
    return configSheet;
}

void StarryNightView::changeSheet(Control*) {
    if (pSpeed) starrynight::gSpeed = pSpeed->floatValue();
    if (pScene) starrynight::gScene = static_cast<float>(pScene->indexOfSelectedItem());
    if (pOption) starrynight::gOption = static_cast<float>(pOption->indexOfSelectedItem());
}

// Stores the settings. The engine notices a new scene on its next frame and
// loads it; a new camera mode takes effect at once.
void StarryNightView::closeSheet(Control*) {
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(starrynight::kPreferenceName))
        starrynight::writeSettings(*store);
    App::endSheet(configSheet);
}

void StarryNightView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
