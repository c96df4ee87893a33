// SPDX-License-Identifier: MIT
#pragma once
// The warp's settings: module-level floats read from the store when a view is
// made and written back when its sheet is closed with OK. The flight reads
// them every frame.

namespace warp {

inline constexpr const char* kPreferenceName = "Lumora_Warp";

// The star table's size: the flight is never asked for more stars.
constexpr int kMaxStars = 15000;

extern float gStar;    // number of stars, 0 .. kMaxStars
extern float gColor;   // 0 base colours faded by depth, 1 blue ahead / red behind
extern float gSpeed;   // stars move speed / 1000 per frame; the roll turns speed / 4 degrees
extern float gMove;    // 0 forward, 1 looking back, 2 circling
extern float gTurn;    // 0 roll one way, 1 no roll, 2 roll the other way
extern float gUra;     // 0 plain stars, otherwise meteors and the hourly UFO
extern float gSound;   // non-zero plays the user's sound list (full screen only)
extern float gVolume;  // volume each sound of the list is loaded with (256 is full)
extern unsigned char gPreview;  // the view runs in the small preview pane

// A float setting used as a choice or a count, truncated toward zero; NaN and
// values beyond int give 0 rather than an undefined conversion.
int settingInt(float value);

}  // namespace warp
