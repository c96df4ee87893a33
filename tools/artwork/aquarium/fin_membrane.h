// SPDX-License-Identifier: MIT
#pragma once
// A translucent fin: a membrane outline with rays, lit by how it faces the light.

#include <vector>

#include "sprite_space.h"

namespace lumora_art::aquarium {

struct Membrane {
    std::vector<Vec3> outline;
    std::vector<std::vector<Vec3>> rays;
    Vec3 root;    // where it joins the body; the colour is strongest there
    Vec3 normal;  // roughly, for the lighting
    Rgb colour;
    double alpha = 0.6;
    Rgb edge;
};

// `px` is the sprite's pixel scale (1 for a 512-pixel sprite).
void drawMembrane(cairo_t* cr, const Camera& camera, const Membrane& fin, double px);

}  // namespace lumora_art::aquarium
