// SPDX-License-Identifier: MIT
#include "circles_view.h"

#include "circles_engine.h"
#include "lumora/defaults.h"
#include "lumora/module_support.h"
#include "lumora/workspace.h"

namespace {
constexpr const char* kPreferenceName = "Lumora_Zuve";
constexpr const char* kNibName = "circles";
constexpr float kDefaultSpeed = 0.1f;
// Accelerated, a 16-bit depth buffer, minimum then closest match.
constexpr uint32_t kPixelFormat[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy, kPFAClosestPolicy, 0};
}  // namespace

CirclesView::CirclesView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormat) {
    // These names tie the members and handlers to the nib, so a rename has to be made in both
    // places.
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

bool CirclesView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    ScreenSaverDefaults* defaults = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    // The key is looked up first so that a missing one gives 0.1 instead of whatever floatForKey
    // returns for it.
    circles::gSpeed = defaults && defaults->objectForKey("speed") ? defaults->floatForKey("speed") : kDefaultSpeed;
    return ok;
}

// Init deals new discs and resets the camera, so each call starts the animation afresh; resize
// then sets the viewport and projection.
void CirclesView::setUpGL(int width, int height) {
    circles::Init();
    circles::resize(width, height);
}

CirclesView::~CirclesView() {
    // The GL program can only be freed with its context current; if that fails, this release is
    // skipped.
    if (makeContextCurrent()) picture_.release();
}

void CirclesView::drawFrame() { circles::doRedraw(); }

// Goes through the picture, not straight to circles::step, so the discs are recorded before they
// move.
void CirclesView::stepEngine() { picture_.stepEngine(); }

void CirclesView::setUpEnhanced(int, int) { picture_.restart(pipeline()); }

// The phase places the newest discs along their motion: 0.5 shows them half an engine frame on.
void CirclesView::drawEnhanced(const DisplayFrame& frame) { picture_.draw(pipeline(), frame.phase); }

double CirclesView::animationTimeInterval() const { return 0.2f - circles::gSpeed; }

Window* CirclesView::configureSheet() {
    // The slider is tested after the load, since loading the nib is what can fill it.
    if (loadNibNamed(kNibName, this) && pSpeed) pSpeed->setFloatValue(circles::gSpeed);
    return configSheet;
}

void CirclesView::changeSheet(Control*) {
    // The engine's speed changes at once, but it is stored only when the sheet closes.
    if (pSpeed) circles::gSpeed = pSpeed->floatValue();
}

void CirclesView::closeSheet(Control*) {
    if (ScreenSaverDefaults* defaults = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName)) {
        defaults->setFloat(circles::gSpeed, "speed");
        defaults->synchronize();
    }
    // The sheet ends even when there are no defaults to write to.
    App::endSheet(configSheet);
}

void CirclesView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
