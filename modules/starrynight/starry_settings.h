// SPDX-License-Identifier: MIT
#pragma once
// The starry night module's settings: module-level floats read from the store
// when a view is made and written back when its sheet is closed with OK.

namespace starrynight {

inline constexpr const char* kPreferenceName = "Lumora_Starry";

extern float gSpeed;   // frame interval is 0.5 - speed seconds
extern float gScene;   // skyline 0..3
extern float gOption;  // camera: 0 fixed, 1 swing, 2 dolly

}  // namespace starrynight
