// SPDX-License-Identifier: MIT
#include "message_settings.h"

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/panels.h>
#include <lumora/setting_table.h>

#include <cstring>

#include "font_choice.h"
#include "message_text.h"

namespace message {

namespace {
// Holds the module's settings at their defaults and checks texts that come from outside the sheet.
// Both logRefusedStoredTexts and reviewSetting read the store through storedText, so a text
// refused in one is refused in the other.
constexpr const char* kFontKey = "font";
constexpr const char* kMessageKey = "message";

// The fallback covers a null store, a missing key and invalid UTF-8, but only the last is logged.
// A stored empty text is returned as it is.
std::string storedText(const ScreenSaverDefaults* store, const char* key, const char* fallback) {
    auto text = store ? store->stringForKey(key) : std::nullopt;
    if (!text) return fallback;
    if (!isValidUtf8(*text)) {
        MODULE_LOG("the stored %s is not valid UTF-8 text and is not used; the default is shown instead", key);
        return fallback;
    }
    return *text;
}
}  // namespace

float gType = 0;
std::string gFont = kDefaultFont;
std::string gMessage = kDefaultMessage;
// The frame interval is 0.2 minus this, so 0.1 gives 0.1 seconds; the slider's top of 0.19 still
// leaves 0.01.
float gSpeed = 0.1f;

void logRefusedStoredTexts(const ScreenSaverDefaults* store) {
    // Called only for the log line; the returned text is dropped.
    storedText(store, kFontKey, kDefaultFont);
    storedText(store, kMessageKey, kDefaultMessage);
}

// An empty result means there is nothing to report. Counting to one past the limit is enough to
// tell that a message is too long.
std::string reviewSetting(const SettingInfo& setting, std::string* value, bool storing) {
    if (std::strcmp(setting.key, kMessageKey) == 0) {
        if (storing && value->empty()) *value = kEmptyMessageReplacement;
        // The sheet's own action alerts a change it shows; only a value
        // stored without the sheet is alerted here.
        if (storing && characterCount(*value, kMaxCharacters + 1) > static_cast<size_t>(kMaxCharacters))
            runAlertPanel(kTooLongTitle, kTooLongText, "OK");
        return {};
    }
    if (std::strcmp(setting.key, kFontKey) != 0 || isInstalledFamily(*value)) return {};
    // The family fontconfig picks for the message that is stored now.
    const std::string text = storedText(ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName), kMessageKey,
                                        kDefaultMessage);
    const FontChoice fonts(*value, decodeUtf8(text));
    // The first face stands for the whole message in the returned line, and the list may be empty.
    const std::string family = fonts.faces().empty() ? std::string() : fonts.faces().front().family;
    if (family.empty()) return "no font named \"" + *value + "\" is installed, nor any other font to draw the message with";
    return "no font named \"" + *value + "\" is installed; the message is drawn in " + family + " instead";
}

}  // namespace message
