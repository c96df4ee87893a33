#pragma once
// The message module's settings: module-level values read from the store
// when a view is created and written back when its sheet is closed.

#include <string>

class ScreenSaverDefaults;

namespace message {

inline constexpr const char* kPreferenceName = "Lumora_Message";
inline constexpr const char* kDefaultFont = "Osaka";
inline constexpr const char* kDefaultMessage = "メッセージを設定してください。";
// What an empty message becomes when the sheet is closed.
inline constexpr const char* kEmptyMessageReplacement = "メッセージを設定して下さい。";

extern float gType;         // motion type: 0 random play, 1-5 one motion
extern std::string gFont;   // font family for the character pictures
extern std::string gMessage;  // UTF-8
extern float gSpeed;        // frame interval is 0.2 - speed seconds

// Reads every setting, each taking its default when it was never stored (all
// of them when there is no store). A stored text that is not valid UTF-8 is
// refused with one line in the log and the default is used.
void readSettings(const ScreenSaverDefaults* store);
// Writes every setting in key order and synchronises.
void writeSettings(ScreenSaverDefaults& store);

}  // namespace message
