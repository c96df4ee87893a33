// SPDX-License-Identifier: MIT
// C: a tall silver disc with black bars and long trailing fins.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

// Pairs a barred skin with the proportions of a tall, thin body, and hands both out as one
// constant look. The skin lays dark bars over the shaded base, then tints the front last. Scale
// rows stay at the default 0, so this skin is smooth.
Rgb skinC(double s, double a) {
    Rgb c = countershade(a, {0.55, 0.56, 0.5}, {0.88, 0.88, 0.84}, {0.97, 0.96, 0.92});
    const double x = s + 0.02 * std::cos(a);
    double bars = band(x, 0.16, 0.035, 0.01) + band(x, 0.44, 0.05, 0.012) + band(x, 0.76, 0.04, 0.012);
    // The sum is capped at 1 before scaling, so the mix never exceeds 0.9 and some of the silver
    // shading shows through the bars.
    c = mixRgb(c, {0.06, 0.06, 0.07}, std::min(1.0, bars) * 0.9);
    // A faint golden sheen on the forehead.
    return mixRgb(c, {0.95, 0.75, 0.3}, 0.4 * band(s, 0.05, 0.05, 0.03) * step(std::cos(a), 0.3, 0.3));
}

FishLook makeC() {
    FishLook l;
    l.length = 0.95;
    l.height = 0.3;
    l.widthRatio = 0.28;
    l.peak = 0.36;
    l.noseRound = 0.5;
    l.peduncle = 0.2;
    l.hump = 0.4;
    l.wave = 0.095;
    l.skin = skinC;
    l.gloss = 0.5;
    l.tail = TailShape::Lyre;
    l.tailLength = 0.5;
    l.tailSpread = 0.95;
    l.dorsalStart = 0.22;
    l.dorsalEnd = 0.72;
    // Fin heights scale with the body's half height: 1.9 * 0.3 makes this fin 0.57 tall, well
    // above the body itself.
    l.dorsalHeight = 1.9;
    l.dorsalSweep = 0.6;
    l.finPoint = 1;
    l.analStart = 0.35;
    l.analEnd = 0.75;
    l.analHeight = 1.7;
    l.pectoralSize = 0.16;
    l.pelvicSize = 0.4;
    l.finColour = {0.7, 0.72, 0.7};
    l.tailColour = {0.85, 0.85, 0.8};
    l.finEdge = {0.02, 0.02, 0.03};
    l.finAlpha = 0.7;
    l.eyeAt = 0.12;
    l.eyeSize = 0.05;
    l.iris = {0.85, 0.2, 0.1};
    l.outline = {0.1, 0.1, 0.1};
    return l;
}

}  // namespace

const FishLook& lookC() {
    static const FishLook l = makeC();
    return l;
}

}  // namespace lumora_art::aquarium
