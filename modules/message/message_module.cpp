// SPDX-License-Identifier: MIT
// The message plug-in: its settings with the values they take when never
// stored, the engine's hooks, the sheet's font menu and message box, its
// trace and its registration.
#include <GL/gl.h>

#include <iterator>
#include <string>
#include <vector>

#include <lumora/defaults.h>
#include <lumora/hooked_module.h>
#include <lumora/panels.h>
#include <lumora/sheet.h>

#include "font_choice.h"
#include "message_engine.h"
#include "message_enhanced.h"
#include "message_settings.h"
#include "message_text.h"
#include "message_trace.h"
#include "word_textures.h"

namespace {

using namespace message;

const SettingInfo kSettings[] = {
    choiceSetting("type", "0", 6, SettingControl::Popup, "Motion",
                  "Random play;Stream from the distance;Bouncing snake;Regrouping cloud;Spiral;Tumbling tiles",
                  "-motion"),
    textSetting("font", kDefaultFont, SettingControl::FontMenu, "Font", "-font"),
    textSetting("message", kDefaultMessage, SettingControl::TextView, "Message", "-message"),
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};
// The message box is read when its editing ends and at OK, not on every
// change of the other controls.
const SettingVariable kVariables[] = {numberIn(&gType), textIn(&gFont), textShownOnly(&gMessage),
                                      numberIn(&gSpeed)};

// The engine's own frame runs as always, noting where each character went,
// but draws no pixel: the scissor box is empty, and the enhanced drawing makes
// the whole picture afresh from the notes. Drawn through the engine rather
// than a copy of it, the engine's texture names are made before any of the
// enhanced look's, so they are the same in both looks.
EnhancedMessage enhancedMessage;

const EnhancedHooks kEnhanced = {
    EnhancedTick::StepOnly,
    [] {
        enhancedMessage.beforeEngineFrame();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        doRedraw();
        glDisable(GL_SCISSOR_TEST);
        enhancedMessage.afterEngineFrame();
    },
    [](LookPipeline&, int, int) { enhancedMessage.reset(); },
    [](LookPipeline& pipeline, const DisplayFrame& frame) { enhancedMessage.draw(pipeline, frame); },
    [] { enhancedMessage.release(); },
};

// The fonts installed when the sheet was last asked for.
std::vector<std::string> fontFamilies;
// The last text the over-length alert was shown for while the sheet is open,
// so that ending the edit and pressing OK do not warn twice.
std::string alertedMessage;

void alertIfTooLong(const std::string& text) {
    if (characterCount(text, kMaxCharacters + 1) <= static_cast<size_t>(kMaxCharacters)) return;
    if (text == alertedMessage) return;
    alertedMessage = text;
    runAlertPanel(kTooLongTitle, kTooLongText, "OK");
}

Control* messageBox(Window* sheet) { return sheet ? sheet->controlForKey("message") : nullptr; }

void sheetOpened(Window* sheet) {
    alertedMessage.clear();
    if (Control* font = sheet->controlForKey("font")) {
        font->removeAllItems();
        font->addItemsWithTitles(fontFamilies);
        // A font that is not installed selects no item; it stays the font asked for.
        font->selectItemWithTitle(gFont);
    }
}

// The message box's editing has ended: the engine shows its text from the
// next frame on, with the characters drawn afresh.
AfterAction changeMessage(Window* sheet, Control*) {
    Control* box = messageBox(sheet);
    if (!box || box->string() == gMessage) return AfterAction::Nothing;
    alertIfTooLong(box->string());
    gMessage = box->string();
    return AfterAction::RestartEngine;
}

const SheetAction kActions[] = {{"changeMessage:", changeMessage}};

const HookedModule kMessage = {
    "message", "Your message flying through space, each character on its own, in five motions or random play",
    kPreferenceName, kSettings, kVariables, std::size(kSettings), MissingKeyRule::EachKeyItsDefault,
    {.setUp = Draw_Init, .resize = resize, .draw = doRedraw,
     .interval = [] { return static_cast<double>(0.2f - gSpeed); },
     // The characters are drawn afresh from the stored message and font.
     .settingsChanged = Init,
     .end =
         [] {
             Draw_End();
             firstRun = 1;
             // The character textures go with this view's GL context; the
             // next view builds its own.
             wordTextureCount = 0;
             enhancedMessage.abandon();
         },
     .made =
         [](Rect, bool) {
             logRefusedStoredTexts(ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName));
             firstRun = 1;
         },
     .enhanced = &kEnhanced,
     .sheet = {.opening = [] { fontFamilies = installedFontFamilies(); }, .opened = sheetOpened,
               // An empty message becomes the replacement text.
               .closing =
                   [](Window* sheet) {
                       Control* box = messageBox(sheet);
                       std::string text = box ? box->string() : gMessage;
                       if (text.empty()) text = kEmptyMessageReplacement;
                       alertIfTooLong(text);
                       gMessage = text;
                   },
               .actions = kActions, .actionCount = std::size(kActions)}},
    kDepthPixelFormat, LUMORA_HOMEPAGE, {.reviewSetting = reviewSetting, .trace = &kTrace},
};

}  // namespace

LUMORA_MODULE(kMessage)
