/*
 * Connects the shower engine to the screen saver's view callbacks and its speed sheet. Start-up
 * adds a GL subview and loads the stored speed, while engine set-up waits for a frame on which the
 * GL context can be made current. The speed lives in shower::gSpeed, which the sheet writes and
 * the frame interval reads, so views of the module share it.
 */
#include "Shower_Lum_Convert.h"

#include <cstdint>
#include <memory>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/workspace.h>

#include "shower_engine.h"
#include "shower_settings.h"

namespace {
const uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                           kPFAClosestPolicy, 0};
}

Shower_Lum_Convert::Shower_Lum_Convert() : ScreenSaverView(LUMORA_MODULE_NAME) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

Shower_Lum_Convert::~Shower_Lum_Convert() {
    if (_view) _view->removeFromSuperview();
}

bool Shower_Lum_Convert::initWithFrame(Rect frame, bool isPreview) {
    bool ok = ScreenSaverView::initWithFrame(frame, isPreview);
    if (ok) {
        PixelFormat format(kPixelFormatAttributes);
        _view = static_cast<OpenGLView*>(addSubview(std::make_unique<OpenGLView>(Rect{}, format)));
    }
    shower::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(shower::kPreferenceName));
    return ok;
}

void Shower_Lum_Convert::setFrameSize(Size size) {
    ScreenSaverView::setFrameSize(size);
    if (_view) _view->setFrameSize(size);
    // Makes the next frame run Init and resize again, so a size change also restarts the sprays.
    _initedGL = false;
}

void Shower_Lum_Convert::animateOneFrame() {
    // Returning here leaves _initedGL alone, so set-up that is still due is tried again next
    // frame.
    if (!_view || !_view->openGLContext()->makeCurrentContext()) return;
    if (!_initedGL) {
        shower::Init();
        Rect f = frame();
        shower::resize(static_cast<int>(f.width), static_cast<int>(f.height));
        _initedGL = true;
    }
    shower::doRedraw();
}

// A higher speed shortens the interval: 0.1 gives about 0.1, and the slider's top of 0.19 about
// 0.01, still above zero.
double Shower_Lum_Convert::animationTimeInterval() const { return 0.2f - shower::gSpeed; }

Window* Shower_Lum_Convert::configureSheet() {
    if (!loadNibNamed("ShowerSaver", this)) return configSheet;
    if (pSpeed) pSpeed->setFloatValue(shower::gSpeed);
    return configSheet;
}

void Shower_Lum_Convert::changeSheet(Control*) {
    // The new speed applies at once, but closeSheet is what stores it.
    if (pSpeed) shower::gSpeed = pSpeed->floatValue();
    setNeedsDisplay(true);
}

// Stores the speed; the sprays carry on where they are.
void Shower_Lum_Convert::closeSheet(Control*) {
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(shower::kPreferenceName))
        shower::writeSettings(*store);
    App::endSheet(configSheet);
}

void Shower_Lum_Convert::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
