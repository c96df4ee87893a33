// SPDX-License-Identifier: MIT
#pragma once
// The shower's one setting, a module-level float read from the store when a
// view is made and written back when its sheet is closed with OK.

namespace shower {

inline constexpr const char* kPreferenceName = "Lumora_Shower";

extern float gSpeed;  // frame interval is 0.2 - speed seconds

}  // namespace shower
