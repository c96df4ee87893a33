// SPDX-License-Identifier: MIT
#include "lineart_view.h"

#include <cstdint>
#include <memory>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/workspace.h>

#include "lineart_engine.h"
#include "lineart_settings.h"

namespace {
const uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                           kPFAClosestPolicy, 0};

// The radio cell tag for a setting: the float truncated. A hand-edited store
// can hold a value no int can (or NaN); that matches no cell at all.
int cellTag(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return -1;
    return static_cast<int>(value);
}
}

LineArtView::LineArtView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormatAttributes) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("propLines", &propLines);
    registerOutlet("propColor", &propColor);
    registerOutlet("propSpeed", &propSpeed);
    registerOutlet("propShadowLines", &propShadowLines);
    registerOutlet("propPolygon", &propPolygon);
    registerOutlet("pColorChange", &pColorChange);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

bool LineArtView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    lineart::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(lineart::kPreferenceName));
    return ok;
}

void LineArtView::setUpGL(int width, int height) {
    lineart::Init();
    lineart::resize(width, height);
}

void LineArtView::drawFrame() { lineart::doRedraw(); }

double LineArtView::animationTimeInterval() const { return 0.3f - lineart::gSpeed; }

Window* LineArtView::configureSheet() {
    if (!loadNibNamed("lineart", this)) return configSheet;
    if (propLines) propLines->setFloatValue(lineart::gLines);
    if (propColor) propColor->setFloatValue(lineart::gColor);
    if (propSpeed) propSpeed->setFloatValue(lineart::gSpeed);
    if (propShadowLines) propShadowLines->setFloatValue(lineart::gShadowLines);
    if (propPolygon) propPolygon->setFloatValue(lineart::gPolygon);
    if (pColorChange) pColorChange->selectCellWithTag(cellTag(lineart::gColorChange));
    return configSheet;
}

void LineArtView::changeSheet(Control*) {
    if (propLines) lineart::gLines = propLines->floatValue();
    if (propColor) lineart::gColor = propColor->floatValue();
    if (propSpeed) lineart::gSpeed = propSpeed->floatValue();
    if (propShadowLines) lineart::gShadowLines = propShadowLines->floatValue();
    if (propPolygon) lineart::gPolygon = propPolygon->floatValue();
    if (pColorChange) lineart::gColorChange = static_cast<float>(pColorChange->selectedColumn());
}

void LineArtView::closeSheet(Control*) {
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(lineart::kPreferenceName))
        lineart::writeSettings(*store);
    App::endSheet(configSheet);
    // The figure starts afresh with the new settings. The sheet is closed
    // outside a frame, so the GL state is set up in this view's context; when
    // that cannot be had, the next frame does the whole set-up instead.
    if (makeContextCurrent())
        lineart::Init();
    else
        restartGL();
}

void LineArtView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
