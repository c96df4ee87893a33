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
constexpr const char* kTypeKey = "type";
constexpr const char* kFontKey = "font";
constexpr const char* kMessageKey = "message";
constexpr const char* kSpeedKey = "speed";
constexpr float kDefaultType = 0.0f;
constexpr float kDefaultSpeed = 0.1f;

float storedFloat(const ScreenSaverDefaults* store, const char* key, float fallback) {
    return store && store->objectForKey(key) ? store->floatForKey(key) : fallback;
}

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

float gType = kDefaultType;
std::string gFont = kDefaultFont;
std::string gMessage = kDefaultMessage;
float gSpeed = kDefaultSpeed;

void readSettings(const ScreenSaverDefaults* store) {
    gType = storedFloat(store, kTypeKey, kDefaultType);
    gFont = storedText(store, kFontKey, kDefaultFont);
    gMessage = storedText(store, kMessageKey, kDefaultMessage);
    gSpeed = storedFloat(store, kSpeedKey, kDefaultSpeed);
}

void writeSettings(ScreenSaverDefaults& store) {
    store.setFloat(gType, kTypeKey);
    store.setObject(gFont, kFontKey);
    store.setObject(gMessage, kMessageKey);
    store.setFloat(gSpeed, kSpeedKey);
    store.synchronize();
}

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
    const std::string family = fonts.faces().empty() ? std::string() : fonts.faces().front().family;
    if (family.empty()) return "no font named \"" + *value + "\" is installed, nor any other font to draw the message with";
    return "no font named \"" + *value + "\" is installed; the message is drawn in " + family + " instead";
}

}  // namespace message
