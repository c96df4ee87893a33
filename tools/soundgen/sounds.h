// SPDX-License-Identifier: MIT
#pragma once
// The recipes of the shipped sounds.

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Sound {
    std::string name;   // resource name, without the type
    Signal left;
    Signal right;       // empty for a mono sound
};

// "01" .. "10": short underwater effects, all different.
std::vector<Sound> aquariumEffects();
// "11": a calm underwater background that loops without a seam.
Sound aquariumBackground();
// "bomb1" .. "bomb3": firework bursts.
std::vector<Sound> fireworksBursts();

}  // namespace soundgen
