// SPDX-License-Identifier: MIT
// D: a round yellow box of a fish with black spots, big eyes and small fins.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

// Builds one fish's look: skin colour worked out from a position s and an angle a, plus fixed
// body, fin and eye settings. makeD stores skinD in the look as its skin. lookD fills it on the
// first call, then keeps returning the same constant object.
Rgb skinD(double s, double a) {
    Rgb c = countershade(a, {0.85, 0.7, 0.05}, {1.0, 0.88, 0.15}, {1.0, 0.96, 0.6});
    // Black spots in a loose grid over the box.
    const double u = s * 6.0, v = (a / (2 * kPi)) * 9.0 + (static_cast<int>(std::floor(u)) % 2) * 0.5;
    // Offsets from the cell's centre, -0.5 to 0.5. At s = 0.25, u is 1.5: an odd column, shifted
    // half a cell, with du = 0. Nine whole cells per turn let the spots meet at the seam.
    const double du = u - std::floor(u) - 0.5, dv = v - std::floor(v) - 0.5;
    const double spot = 1 - step(std::hypot(du, dv * 0.9), 0.2, 0.07);
    const double belly = step(std::cos(a), -0.55, 0.1);
    return mixRgb(c, {0.04, 0.04, 0.05}, 0.9 * spot * belly * step(s, 0.12, 0.04));
}

FishLook makeD() {
    FishLook l;
    l.length = 1.0;
    l.height = 0.3;
    l.widthRatio = 0.85;
    l.peak = 0.45;
    l.noseRound = 0.3;
    l.peduncle = 0.18;
    l.wave = 0.068;
    l.skin = skinD;
    l.gloss = 0.55;
    l.tail = TailShape::Rounded;
    l.tailLength = 0.26;
    l.tailSpread = 0.6;
    l.dorsalStart = 0.68;
    l.dorsalEnd = 0.86;
    l.dorsalHeight = 0.35;
    l.analStart = 0.68;
    l.analEnd = 0.86;
    l.analHeight = 0.3;
    l.pectoralSize = 0.18;
    l.pelvicSize = 0.0;
    l.finColour = {1.0, 0.9, 0.35};
    l.tailColour = {1.0, 0.85, 0.25};
    l.finEdge = {0.3, 0.25, 0.05};
    l.finAlpha = 0.6;
    l.eyeAt = 0.2;
    l.eyeSize = 0.065;
    l.iris = {0.3, 0.5, 0.8};
    l.outline = {0.3, 0.22, 0.0};
    return l;
}

}  // namespace

const FishLook& lookD() {
    static const FishLook l = makeD();
    return l;
}

}  // namespace lumora_art::aquarium
