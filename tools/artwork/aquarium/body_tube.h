// SPDX-License-Identifier: MIT
#pragma once
// A creature's body as a tube of elliptic cross-sections along a spine,
// drawn as Gouraud-shaded patches (far ones first) inside one anti-aliased
// silhouette, so neighbouring patches never show seams.

#include <functional>
#include <vector>

#include "sprite_space.h"

namespace lumora_art::aquarium {

// One cross-section: its centre, the directions of its height and width,
// and its half height and half width (model units).
struct Ring {
    Vec3 centre;
    Vec3 up;
    Vec3 side;
    double height;
    double width;
    double flex = 0;  // lifts the far sides of a flat ring (a manta's wings) by flex * |sin a|^3
};

// Surface point and outward normal at angle a round a ring (0 the top,
// pi/2 the near flank, pi the belly).
Vec3 ringPoint(const Ring& ring, double a);
Vec3 ringNormal(const Ring& ring, double a);

// Base colour of the skin at (s along the body 0..1, angle a).
using SkinColour = std::function<Rgb(double s, double a)>;

struct SkinFinish {
    double shininess = 30;
    double gloss = 0.35;
    Rgb outline{0.05, 0.05, 0.08};  // the colour the silhouette's edge fades to
};

// Draws the tube. The rings run from one end to the other, s from 0 to 1.
// `detail`, when given, draws on the skin (scales, say) inside the tube's outline.
void drawTube(cairo_t* cr, const Camera& camera, const std::vector<Ring>& rings, const SkinColour& skin,
              const SkinFinish& finish, int around = 28, const std::function<void()>& detail = {});

// Strokes a line drawn on the skin (a gill cover, a lateral line), leaving
// out the parts on the far side.
void strokeOnSkin(cairo_t* cr, const Camera& camera, const std::vector<Vec3>& points,
                  const std::vector<Vec3>& normals, Rgb colour, double alpha, double width);

}  // namespace lumora_art::aquarium
