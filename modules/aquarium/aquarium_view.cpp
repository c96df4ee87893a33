// SPDX-License-Identifier: MIT
#include "aquarium_view.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/workspace.h>

#include "enhanced_tank.h"
#include "fish_draw.h"
#include "fish_scene.h"
#include "fish_settings.h"
#include "fish_tank.h"
#include "frame_registry.h"
#include "object_layer.h"
#include "sound_schedule.h"

using namespace aquarium;

namespace aquarium {

float scsize = 0.0f;

namespace {
bool previewMode = false;
}  // namespace

void SetPreviewMode(bool preview) { previewMode = preview; }
bool IsPreview() { return previewMode; }

bool glViewPlacement(int size, Size area, Rect* placement) {
    double scale;
    switch (size) {
        case 0: scale = 1.0; break;
        case 1: scale = 0.7; break;
        case 2: scale = 0.5; break;
        default: return false;
    }
    const double width = scale * area.width, height = scale * area.height;
    *placement = {(area.width - width) / 2, (area.height - height) / 2, width, height};
    return true;
}

std::string objectEditorProgram() {
    // The lumora program beside the one running the tank (the host, or a
    // hack started under another name), else the one on the PATH.
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string folder(self, static_cast<std::size_t>(n));
        folder.erase(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
        const std::string beside = folder + "/lumora";
        if (::access(beside.c_str(), X_OK) == 0) return beside;
    }
    return "lumora";
}

}  // namespace aquarium

namespace {

// Accelerated, single-buffered, no depth buffer: the tank is drawn back to front.
constexpr uint32_t kPixelFormat[] = {kPFAAccelerated, 0};
constexpr const char* kNibName = "aquarium";

// A size setting as one of the sizes the view knows, or -1 for any other
// value (also one no int can hold).
int sizeChoice(float value) {
    if (!(value >= 0.0f && value < 3.0f)) return -1;
    return static_cast<int>(value);
}

// The integer part a control shows; values no int can hold show as 0.
int controlInt(float value) {
    if (!(std::fabs(value) < 2.0e9f)) return 0;
    return static_cast<int>(value);
}

bool narrowOrPreview(double width) { return IsPreview() || width < kNarrowView; }

}  // namespace

AquariumView::AquariumView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormat) {
    registerWindowOutlet("configSheet", &configSheet);
    registerWindowOutlet("objectWindow", &objectWindow);
    registerOutlet("pScreen", &pScreen);
    registerOutlet("pA", &pA);
    registerOutlet("pB", &pB);
    registerOutlet("pC", &pC);
    registerOutlet("pD", &pD);
    registerOutlet("pE", &pE);
    registerOutlet("pF", &pF);
    registerOutlet("pG", &pG);
    registerOutlet("pH", &pH);
    registerOutlet("pX", &pX);
    registerOutlet("pShark", &pShark);
    registerOutlet("pManta", &pManta);
    registerOutlet("pCount", &pCount);
    registerOutlet("pCountDisplay", &pCountDisplay);
    registerOutlet("pVolume", &pVolume);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
    registerAction("showObjectWindow:", [this](Control* s) { showObjectWindow(s); });
    registerAction("setObject:", [this](Control* s) { setObject(s); });
    registerAction("closeObjectWindow:", [this](Control* s) { closeObjectWindow(s); });
}

AquariumView::~AquariumView() {
    // The texture names belong to the GL context: release them with it current.
    if (makeContextCurrent()) {
        End();
        if (enhanced_) enhanced_->release();
    }
    FISH_init();
    restartGL();
}

bool AquariumView::initWithFrame(Rect frame, bool isPreview) {
    const bool ok = GLSaverView::initWithFrame(frame, isPreview);
    SetPreviewMode(isPreview);
    readFishSettings();
    return ok;
}

void AquariumView::setFrameSize(Size size) {
    OpenGLView* gl = glView();
    const Rect before = gl ? gl->frame() : Rect{};
    GLSaverView::setFrameSize(size);  // the view's own frame; the next frame sets the scene up

    scsize = gScreen;
    if (narrowOrPreview(size.width)) scsize = 0.0f;
    if (!gl) return;
    Rect place;
    if (!glViewPlacement(sizeChoice(scsize), size, &place)) {
        // An unknown size keeps the GL view as it is; one never sized yet
        // would show nothing at all, so it takes the whole area.
        place = before;
        if (before.width <= 0 || before.height <= 0) glViewPlacement(0, size, &place);
    }
    gl->setFrameSize(place.size());
    gl->setFrameOrigin(place.x, place.y);
}

void AquariumView::setUpGL(int width, int height) {
    if (narrowOrPreview(frame().width)) scsize = 0.0f;
    // The enhanced drawing's hold on the engine's picture loads ends with the
    // run it was set up for; the next set-up of that look takes it again.
    if (enhanced_) enhanced_->release();
    End();
    readObjectScene();  // the colours and fog the engine's set-up uses
    FISH_init();
    Init();
    loadObjectPictures();  // into the texture names Init has just made
    RegisterGraphicsFilename();
    // `width` x `height` are the GL view's pixels. The smaller pictures are
    // a share of the whole area, counted in the area's own pixels.
    const double scale = glView() ? glView()->backingScaleFactor() : 1.0;
    const double areaWidth = frame().width * scale, areaHeight = frame().height * scale;
    switch (sizeChoice(scsize)) {
        case 0: resize(width, height); break;
        case 1: resize(static_cast<int>(0.7 * areaWidth), static_cast<int>(0.7 * areaHeight)); break;
        case 2: resize(static_cast<int>(0.5 * areaWidth), static_cast<int>(0.5 * areaHeight)); break;
        default:
            // An unknown size keeps the GL view as it was: draw into all of it,
            // with the tank's projection, rather than into no viewport at all.
            resize(width, height);
            break;
    }
}

void AquariumView::drawFrame() {
    FISH_step();
    glLoadIdentity();
    glClearColor(savedata.red(), savedata.green(), savedata.blue(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);
    drawObject(0);
    FISH_draw();
    drawObject(1);
    glFlush();
    scheduleSounds();
}

void AquariumView::scheduleSounds() {
    // Sound only on a real screen: never in the preview or a small view.
    if (!IsPreview() && frame().width > kNarrowView) runSoundSchedule();
}

void AquariumView::stepEngine() {
    // Exactly the engine's part of drawFrame: the tick and the sounds.
    FISH_step();
    showReadyObjectPictures();  // as the classic drawing of the pictures does
    if (enhanced_) enhanced_->recordTick();
    scheduleSounds();
}

void AquariumView::setUpEnhanced(int, int) {
    if (!enhanced_) enhanced_ = std::make_unique<EnhancedTank>();
    enhanced_->setUp();
}

void AquariumView::drawEnhanced(const DisplayFrame& frame) {
    if (enhanced_) enhanced_->draw(frame, pipeline());
}

Window* AquariumView::configureSheet() {
    if (!loadNibNamed(kNibName, this)) return configSheet;
    // The sheet offers the sizes 0 to 2; any value beyond them (2.5 as well
    // as 5) shows, and is kept, as the full view.
    if (!(gScreen >= 0.0f && gScreen <= 2.0f)) gScreen = 0.0f;
    if (pScreen) pScreen->selectItemAtIndex(sizeChoice(gScreen));
    Control* const kinds[] = {pA, pB, pC, pD, pE, pF, pG, pH, pX, pShark, pManta};
    float* const values[] = {&gA, &gB, &gC, &gD, &gE, &gF, &gG, &gH, &gX, &gSHARK, &gMANTA};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if (kinds[i]) kinds[i]->setIntValue(controlInt(*values[i]));
    }
    if (pCount) pCount->setIntValue(controlInt(gCount));
    if (pCountDisplay) pCountDisplay->setIntValue(controlInt(gCount));
    if (pVolume) pVolume->setIntValue(controlInt(gVolume));
    objectWindowShown_ = false;
    return configSheet;
}

void AquariumView::getSheetValue() {
    if (pScreen) gScreen = static_cast<float>(pScreen->indexOfSelectedItem());
    Control* const kinds[] = {pA, pB, pC, pD, pE, pF, pG, pH, pX, pShark, pManta};
    float* const values[] = {&gA, &gB, &gC, &gD, &gE, &gF, &gG, &gH, &gX, &gSHARK, &gMANTA};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if (kinds[i]) *values[i] = static_cast<float>(kinds[i]->intValue());
    }
    if (pCount) gCount = static_cast<float>(pCount->intValue());
    if (pVolume) gVolume = static_cast<float>(pVolume->intValue());
}

void AquariumView::changeSheet(Control*) {
    getSheetValue();
    if (pCountDisplay) pCountDisplay->setIntValue(controlInt(gCount));
}

void AquariumView::closeSheet(Control*) {
    getSheetValue();
    if (makeContextCurrent()) End();
    restartGL();  // the next frame sets the tank up with the new settings
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kFishPreferenceName)) {
        for (std::size_t i = 0; i < kFishSettingCount; ++i)
            store->setFloat(*kFishSettings[i].variable, kFishSettings[i].key);
        store->synchronize();
    }
    App::endSheet(configSheet);
}

void AquariumView::jumpHomepage(Control*) { openURL(LUMORA_AQUARIUM_HOMEPAGE); }

void AquariumView::showObjectWindow(Control*) {
    if (!objectWindow) return;
    objectWindow->setEnded(false);
    objectWindowShown_ = true;
}

void AquariumView::setObject(Control*) {
    if (!launchProgram({objectEditorProgram(), "objects"})) MODULE_LOG("the object editor could not be started");
}

void AquariumView::closeObjectWindow(Control*) {
    App::endSheet(objectWindow, 1);
    objectWindowShown_ = false;
}
