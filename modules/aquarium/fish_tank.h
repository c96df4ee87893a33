// SPDX-License-Identifier: MIT
#pragma once

// The living tank: emptying it, starting a creature, and one tick of it.
namespace aquarium {

// Empties all 24 slots and forgets every loaded frame picture.
void FISH_init();
// Starts a creature of `kind` at (x, y, z) in the first free slot in use, if any.
void FISH_start(float x, float y, float z, int kind);
// One tick: refills empty slots, steps every live creature, runs the frame cache.
void FISH_step();

}  // namespace aquarium
