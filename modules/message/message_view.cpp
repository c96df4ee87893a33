// SPDX-License-Identifier: MIT
#include "message_view.h"

#include <GL/gl.h>

#include <cstdint>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/panels.h>
#include <lumora/workspace.h>

#include "font_choice.h"
#include "message_engine.h"
#include "message_settings.h"
#include "message_text.h"
#include "word_textures.h"

namespace {
const uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                           kPFAClosestPolicy, 0};

// The pop-up item for the stored type: the float truncated. A hand-edited
// store can hold a value no int can (or NaN); that selects no item.
int itemIndex(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return -1;
    return static_cast<int>(value);
}

}  // namespace

MessageView::MessageView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormatAttributes) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("pFont", &pFont);
    registerOutlet("pMessage", &pMessage);
    registerOutlet("pMessageBox", &pMessageBox);
    registerOutlet("pType", &pType);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("changeMessage:", [this](Control* s) { changeMessage(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
}

MessageView::~MessageView() {
    message::Draw_End();
    message::firstRun = 1;
    // The character textures go with this view's GL context; the next view
    // builds its own.
    message::wordTextureCount = 0;
}

bool MessageView::initWithFrame(Rect frame, bool isPreview) {
    bool ok = GLSaverView::initWithFrame(frame, isPreview);
    message::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(message::kPreferenceName));
    message::firstRun = 1;
    return ok;
}

void MessageView::setUpGL(int width, int height) {
    message::Draw_Init();
    message::resize(width, height);
}

void MessageView::drawFrame() { message::doRedraw(); }

// In the enhanced look the engine's own frame runs as always, noting where
// each character went, but draws no pixel: the scissor box is empty, and the
// enhanced drawing makes the whole picture afresh from the notes. Drawn
// through the engine rather than a copy of it, the engine's texture names
// are made before any of the enhanced look's, so they are the same in both
// looks.
void MessageView::stepEngine() {
    enhanced_.beforeEngineFrame();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    message::doRedraw();
    glDisable(GL_SCISSOR_TEST);
    enhanced_.afterEngineFrame();
}

void MessageView::setUpEnhanced(int, int) { enhanced_.reset(); }

void MessageView::drawEnhanced(const DisplayFrame& frame) { enhanced_.draw(pipeline(), frame); }

double MessageView::animationTimeInterval() const { return 0.2f - message::gSpeed; }

Window* MessageView::configureSheet() {
    // The fonts installed at this moment, listed afresh on every opening.
    std::vector<std::string> families = message::installedFontFamilies();
    if (!loadNibNamed("message", this)) return configSheet;
    alertedMessage_.clear();
    if (pType) pType->selectItemAtIndex(itemIndex(message::gType));
    if (pFont) {
        pFont->removeAllItems();
        pFont->addItemsWithTitles(families);
    }
    if (pSpeed) pSpeed->setFloatValue(message::gSpeed);
    if (pFont) pFont->selectItemWithTitle(message::gFont);
    if (pMessage) pMessage->setString(message::gMessage);
    return configSheet;
}

void MessageView::changeSheet(Control*) {
    if (pType) message::gType = static_cast<float>(pType->indexOfSelectedItem());
    if (pSpeed) message::gSpeed = pSpeed->floatValue();
    // A font that is not installed selects no item; it stays the font asked for.
    if (pFont && pFont->indexOfSelectedItem() >= 0) message::gFont = pFont->titleOfSelectedItem();
}

void MessageView::alertIfTooLong(const std::string& text) {
    if (message::characterCount(text, message::kMaxCharacters + 1) <= static_cast<size_t>(message::kMaxCharacters))
        return;
    if (text == alertedMessage_) return;
    alertedMessage_ = text;
    runAlertPanel(message::kTooLongTitle, message::kTooLongText, "OK");
}

void MessageView::changeMessage(Control*) {
    if (!pMessage || pMessage->string() == message::gMessage) return;
    alertIfTooLong(pMessage->string());
    message::gMessage = pMessage->string();
    restartGL();
}

void MessageView::closeSheet(Control*) {
    std::string text = pMessage ? pMessage->string() : message::gMessage;
    if (text.empty()) text = message::kEmptyMessageReplacement;
    alertIfTooLong(text);
    message::gMessage = text;
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(message::kPreferenceName))
        message::writeSettings(*store);
    // The characters are drawn afresh from the stored message and font.
    if (makeContextCurrent()) {
        message::Init();
    } else {
        restartGL();
    }
    App::endSheet(configSheet);
}

void MessageView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }
