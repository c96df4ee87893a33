// SPDX-License-Identifier: MIT
#pragma once
// The line art settings: module-level floats read from the store when a view
// is made and written back when its sheet is closed with OK.

namespace lineart {

inline constexpr const char* kPreferenceName = "Lumora_LineArt";

extern float gLines;        // corners of the figure, 1-500
extern float gColor;        // 0: the trail keeps its colours; other: it fades
extern float gSpeed;        // frame interval is 0.3 - speed seconds
extern float gShadowLines;  // figures drawn, the current one included, 1-100
extern float gPolygon;      // 0: closed outline; other: filled strip
extern float gColorChange;  // 0: smooth colour drift; other: a new colour every frame

}  // namespace lineart
