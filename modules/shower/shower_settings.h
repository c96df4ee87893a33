// SPDX-License-Identifier: MIT
#pragma once
// The shower's one setting, a module-level float read from the store when a
// view is created and written back when its sheet is closed.

class ScreenSaverDefaults;

namespace shower {

inline constexpr const char* kPreferenceName = "Lumora_Shower";

extern float gSpeed;  // frame interval is 0.2 - speed seconds

void readSettings(const ScreenSaverDefaults* store);
void writeSettings(ScreenSaverDefaults& store);

}  // namespace shower
