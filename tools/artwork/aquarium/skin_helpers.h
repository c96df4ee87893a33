// SPDX-License-Identifier: MIT
#pragma once
// Small helpers the species' skins are painted with.

#include <cmath>

#include "sprite_space.h"

namespace lumora_art::aquarium {

// Soft step from 0 to 1 across [edge - soft, edge + soft].
inline double step(double v, double edge, double soft) { return smoothstep((v - edge + soft) / (2 * soft)); }

// 1 inside a band of half width `half` round `centre`, easing off at its edges.
inline double band(double v, double centre, double half, double soft) {
    return step(v, centre - half, soft) * (1 - step(v, centre + half, soft));
}

// Dark back, the flank colour, a pale belly.
inline Rgb countershade(double a, Rgb back, Rgb flank, Rgb belly) {
    const double c = std::cos(a);
    return c > 0 ? mixRgb(flank, back, std::pow(c, 1.3)) : mixRgb(flank, belly, std::pow(-c, 1.1));
}

}  // namespace lumora_art::aquarium
