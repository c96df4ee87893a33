/*
 * Connects the circles engine to the saver view: the stored speed is loaded at start, the GL hooks
 * pass set-up and drawing to the engine, and the sheet edits the speed. That speed lives in
 * circles::gSpeed, and it changes only the time between frames, not how far a disc moves in one.
 */
#include "Zuve_Lum_Convert.h"

#include "circles_engine.h"
#include "lumora/defaults.h"
#include "lumora/module_support.h"
#include "lumora/workspace.h"

namespace {
// Must stay equal to the preference name in the module descriptor.
constexpr const char* kPreferenceName = "Lumora_Zuve";
constexpr const char* kNibName = "ZuveSaver";
constexpr float kDefaultSpeed = 0.1f;
// Accelerated, a 16-bit depth buffer, minimum then closest match.
constexpr uint32_t kPixelFormat[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy, kPFAClosestPolicy, 0};
}  // namespace

Zuve_Lum_Convert::Zuve_Lum_Convert() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormat) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

bool Zuve_Lum_Convert::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    ScreenSaverDefaults* defaults = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    // Asking for the object first tells a missing key from a stored 0; only the former falls back
    // to the default.
    circles::gSpeed = defaults && defaults->objectForKey("speed") ? defaults->floatForKey("speed") : kDefaultSpeed;
    return ok;
}

void Zuve_Lum_Convert::setUpGL(int width, int height) {
    circles::Init();
    circles::resize(width, height);
}

void Zuve_Lum_Convert::drawFrame() { circles::doRedraw(); }

// Seconds between frames: a speed of 0.1 gives 0.1. The result is positive only for speeds below
// 0.2.
double Zuve_Lum_Convert::animationTimeInterval() const { return 0.2f - circles::gSpeed; }

Window* Zuve_Lum_Convert::configureSheet() {
    // The slider is touched only after the nib has loaded and filled the outlet.
    if (loadNibNamed(kNibName, this) && pSpeed) pSpeed->setFloatValue(circles::gSpeed);
    return configSheet;
}

void Zuve_Lum_Convert::changeSheet(Control*) {
    // Takes effect at once but is not stored until closeSheet.
    if (pSpeed) circles::gSpeed = pSpeed->floatValue();
    setNeedsDisplay(true);
}

void Zuve_Lum_Convert::closeSheet(Control*) {
    if (ScreenSaverDefaults* defaults = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName)) {
        defaults->setFloat(circles::gSpeed, "speed");
        defaults->synchronize();
    }
    App::endSheet(configSheet);
}

void Zuve_Lum_Convert::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
