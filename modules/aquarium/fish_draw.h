// SPDX-License-Identifier: MIT
#pragma once
#include <array>

#include "fish_records.h"

// Painting the creatures: one textured square each, back to front, sized and
// fogged by depth, mirrored by heading.
namespace aquarium {

// Slots 0 ... gCount-1 (free ones included) by depth, farthest first. An
// exchange sort that never swaps equal depths fixes the order among them.
// Returns how many entries of `order` are used.
int fishDrawOrder(std::array<int, kFishSlots>* order);

// The shark's tilt about the z axis in degrees, 0 ... 360: its nose points up
// along its heading while the picture stays upright.
float sharkTilt(float angle);

// Half the sprite's edge: fixed for kind C and the bubble, by depth otherwise.
float spriteScale(int kind, float z);

// Whether the picture is mirrored left to right (heading left or straight down).
inline bool spriteMirrored(float angle) { return !(angle < 180.0f); }

// Draws every live creature whose frame has a picture.
void FISH_draw();

}  // namespace aquarium
