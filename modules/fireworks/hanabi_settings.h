// SPDX-License-Identifier: MIT
#pragma once
// The fireworks settings, module-level floats read from the store when a view
// is made and written back when its sheet is closed with OK, and the preview flag.

namespace fireworks {

inline constexpr const char* kPreferenceName = "Lumora_Hanabi";

extern float gSpeed;   // frame interval is 0.3 - speed seconds
extern float gHanabi;  // shells in play; its integer part counts, at most kShells serve
extern float gView;    // camera: 0 circling, 1 harbour, 2 from below the water
extern unsigned char gPreview;  // burst sounds play only while this is clear

// The camera view in use: the integer part of gView; a value outside 0-2
// circles the fireworks like view 0.
constexpr int kCirclingView = 0;
constexpr int kHarbourView = 1;
constexpr int kBelowWaterView = 2;
int currentView();

}  // namespace fireworks
