// SPDX-License-Identifier: MIT
// A: orange, with three white bands edged in black and rounded fins.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

// Builds one species' look: a colour function over the body and a table of proportions that
// carries a pointer to it. The colour starts as back-to-belly shading, and each band is then mixed
// over it. Callers get one shared, constant look, and fields not set here keep their FishLook
// defaults, such as wave 0.135.
Rgb skinA(double s, double a) {
    Rgb c = countershade(a, {0.85, 0.28, 0.02}, {1.0, 0.47, 0.06}, {1.0, 0.7, 0.35});
    const double bend = 0.035 * std::cos(a);
    for (const auto& [centre, half] : {std::pair{0.25, 0.045}, std::pair{0.53, 0.055}, std::pair{0.93, 0.03}}) {
        // Shifting s by the angle slants the bands: the first is centred at s = 0.215 where cos(a)
        // is 1, and at 0.285 where it is -1.
        const double x = s + bend;
        const double white = band(x, centre, half, 0.008);
        // Subtracting the white from a wider band leaves just the rim, which the clamp below keeps
        // from going negative.
        const double edge = band(x, centre, half + 0.018, 0.006) - white;
        c = mixRgb(c, {0.98, 0.98, 0.96}, white);
        c = mixRgb(c, {0.05, 0.03, 0.02}, std::max(0.0, edge));
    }
    return c;
}

FishLook makeA() {
    FishLook l;
    l.length = 1.15;
    l.height = 0.23;
    l.widthRatio = 0.55;
    l.peak = 0.38;
    l.noseRound = 0.45;
    l.peduncle = 0.32;
    l.skin = skinA;
    l.tail = TailShape::Rounded;
    l.tailLength = 0.3;
    l.tailSpread = 0.85;
    l.dorsalStart = 0.3;
    l.dorsalEnd = 0.85;
    l.dorsalHeight = 0.45;
    l.analStart = 0.6;
    l.analEnd = 0.86;
    l.analHeight = 0.45;
    l.pectoralSize = 0.2;
    l.finColour = {1.0, 0.5, 0.08};
    l.tailColour = {1.0, 0.5, 0.08};
    l.finEdge = {0.05, 0.02, 0.0};
    l.finAlpha = 0.8;
    l.scaleRows = 26;
    l.eyeAt = 0.12;
    l.eyeSize = 0.04;
    l.iris = {0.9, 0.55, 0.1};
    l.outline = {0.25, 0.08, 0.0};
    return l;
}

}  // namespace

const FishLook& lookA() {
    static const FishLook l = makeA();
    return l;
}

}  // namespace lumora_art::aquarium
