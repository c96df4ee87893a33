// SPDX-License-Identifier: MIT
#pragma once
// The creatures that are not built from the fish model, each drawn centred
// on a square sprite of `size` pixels from one pose.

#include <cairo.h>

#include "fish_model.h"

namespace lumora_art::aquarium {

// Uses phase (body sway), finPhase (dorsal flutter), curl (tail), mouth (head
// nod), flare (dorsal fin raised), yaw and pitch (lean).
void drawSeaHorse(cairo_t* cr, int size, const Pose& pose);
// Uses phase (wing beat), amplitude, yaw, bend (banking in the turn).
void drawManta(cairo_t* cr, int size, const Pose& pose);
// Uses phase (the wobble of the skins) and finPhase (where the small bubbles are).
// `variant` picks one of the bubble groups' paths.
void drawBubbles(cairo_t* cr, int size, const Pose& pose, int variant);
// Uses phase (wing beat).
void drawToaster(cairo_t* cr, int size, const Pose& pose);

}  // namespace lumora_art::aquarium
