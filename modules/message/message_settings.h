// SPDX-License-Identifier: MIT
#pragma once
// The message module's settings: module-level values read from the store
// when a view is made and written back when its sheet is closed with OK.

#include <string>

class ScreenSaverDefaults;
struct SettingInfo;

namespace message {

inline constexpr const char* kPreferenceName = "Lumora_Message";
inline constexpr const char* kDefaultFont = "Osaka";
inline constexpr const char* kDefaultMessage = "メッセージを設定してください。";
// What an empty message becomes when the sheet is closed.
inline constexpr const char* kEmptyMessageReplacement = "メッセージを設定して下さい。";
// The alert shown when a message is longer than the characters drawn.
inline constexpr const char* kTooLongTitle = "文字数がオーバーしました。";
inline constexpr const char* kTooLongText = "表示できる文字数は２００文字までです。超過した文字は表示されません。";

extern float gType;         // motion type: 0 random play, 1-5 one motion
extern std::string gFont;   // font family for the character pictures
extern std::string gMessage;  // UTF-8
extern float gSpeed;        // frame interval is 0.2 - speed seconds

// A stored text that is not valid UTF-8 is refused where the settings are
// read, and the default used: this says so, one line in the log for each.
void logRefusedStoredTexts(const ScreenSaverDefaults* store);

// The module's word on a value given on the command line: as the sheet does,
// a message that is too long is alerted about, and one stored (storing) empty
// becomes the replacement text; a font that is not installed is kept, and
// the returned line names the family the message is drawn in instead.
std::string reviewSetting(const SettingInfo& setting, std::string* value, bool storing);

}  // namespace message
