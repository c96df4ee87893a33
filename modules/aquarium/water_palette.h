// SPDX-License-Identifier: MIT
#pragma once
#include "fish_pref.h"

// The colours of the water in the enhanced look. An empty object scene (no
// Fish.pref has ever been read: all its bytes are zero) gets the tank's own
// sea water; otherwise the scene's water colour sets the tone of all of it:
// the gradient by depth, the light falling from the surface and the haze.
namespace aquarium {

struct WaterColour {
    float r, g, b;
};

struct WaterPalette {
    WaterColour surface;  // at the top of the picture
    WaterColour middle;   // half way down
    WaterColour deep;     // at the bottom
    WaterColour light;    // rays, caustics and drifting particles
    float lightStrength;  // 0 ... 1: how much of that light shows
    // Creatures hazed towards the water with their distance: the scene's
    // own fog when it fogs them, a light haze for the tank's own water, none
    // for a scene that turns it off.
    enum class Haze { None, Light, SceneFog } haze;
};

// Whether the object scene holds nothing at all (no file read yet).
bool emptyObjectScene(const FishPref& pref);

WaterPalette waterPalette(const FishPref& pref);

// The water's colour at height v of the picture, 0 at the bottom and 1 at the top.
WaterColour waterAt(const WaterPalette& palette, float v);

}  // namespace aquarium
