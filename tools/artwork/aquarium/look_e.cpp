// SPDX-License-Identifier: MIT
// E: crimson with a blue shimmer, its fins long veils.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

// Colours a slim body whose fins outgrow it, and supplies the matching proportions as one constant
// look. The skin mixes a rippling blue into the shaded crimson, fading it out towards the head,
// back and belly.
Rgb skinE(double s, double a) {
    Rgb c = countershade(a, {0.35, 0.03, 0.1}, {0.78, 0.08, 0.2}, {0.9, 0.35, 0.4});
    // Iridescent blue scales on the flank.
    const double shimmer = 0.5 + 0.5 * std::sin(s * 60 + std::cos(a) * 8);
    // The sine is remapped to 0..1, so blue never exceeds 0.28 of the mix; 60 radians give about
    // 9.5 ripples per body length.
    return mixRgb(c, {0.25, 0.35, 0.95}, 0.28 * shimmer * band(std::cos(a), 0.1, 0.45, 0.2) * step(s, 0.25, 0.1));
}

FishLook makeE() {
    FishLook l;
    l.length = 0.95;
    l.height = 0.15;
    l.widthRatio = 0.6;
    l.peak = 0.35;
    l.noseRound = 0.5;
    l.peduncle = 0.38;
    l.wave = 0.108;
    l.skin = skinE;
    l.gloss = 0.45;
    l.tail = TailShape::Veil;
    l.tailLength = 0.62;
    // Relative to height: 2.6 * 0.15 gives a trailing edge 0.39 in half height.
    l.tailSpread = 2.6;
    l.dorsalStart = 0.42;
    l.dorsalEnd = 0.92;
    l.dorsalHeight = 1.6;
    l.dorsalSweep = 0.25;
    l.analStart = 0.32;
    l.analEnd = 0.95;
    l.analHeight = 2.0;
    l.pectoralSize = 0.14;
    l.pelvicSize = 0.28;
    l.finColour = {0.75, 0.1, 0.3};
    l.tailColour = {0.7, 0.1, 0.35};
    l.finEdge = {0.2, 0.3, 0.95};
    l.finAlpha = 0.72;
    l.scaleRows = 30;
    l.eyeAt = 0.11;
    l.eyeSize = 0.04;
    l.iris = {0.9, 0.3, 0.2};
    l.outline = {0.15, 0.0, 0.05};
    return l;
}

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid between calls.
const FishLook& lookE() {
    static const FishLook l = makeE();
    return l;
}

}  // namespace lumora_art::aquarium
