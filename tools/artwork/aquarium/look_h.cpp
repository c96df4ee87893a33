// SPDX-License-Identifier: MIT
// H: long, green with violet lines, a pointed snout and a lyre tail.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

// Paints and describes one fish: makeH fills a FishLook, storing skinH in it as the function that
// colours the skin, and lookH hands out that one shared look.
Rgb skinH(double s, double a) {
    Rgb c = countershade(a, {0.1, 0.45, 0.3}, {0.2, 0.75, 0.45}, {0.75, 0.9, 0.7});
    // The cosine is equal for a and -a, so both flanks get the same lines; 1 is the back, -1 the
    // belly.
    const double ca = std::cos(a);
    // Violet lines along the body, wavy on the head.
    const double lines = band(ca, 0.55 + 0.05 * std::sin(s * 25), 0.06, 0.03) +
                         band(ca, 0.05 + 0.04 * std::sin(s * 20 + 1), 0.06, 0.03) +
                         band(ca, -0.45, 0.05, 0.03);
    c = mixRgb(c, {0.55, 0.2, 0.75}, 0.8 * std::min(1.0, lines));
    // Applied last, so it tints the violet too: 0.6 up to s = 0.08, 0.3 at 0.12, none from 0.16.
    return mixRgb(c, {0.95, 0.35, 0.55}, 0.6 * (1 - step(s, 0.12, 0.04)));
}

FishLook makeH() {
    FishLook l;
    l.length = 1.4;
    l.height = 0.15;
    l.widthRatio = 0.7;
    l.peak = 0.38;
    l.noseRound = 0.75;
    l.peduncle = 0.3;
    l.snout = 0.45;
    l.wave = 0.121;
    l.skin = skinH;
    l.gloss = 0.5;
    l.tail = TailShape::Lyre;
    l.tailLength = 0.25;
    l.tailSpread = 1.1;
    l.dorsalStart = 0.2;
    l.dorsalEnd = 0.85;
    l.dorsalHeight = 0.6;
    l.dorsalSweep = 0.06;
    l.analStart = 0.55;
    l.analEnd = 0.86;
    l.analHeight = 0.55;
    l.pectoralSize = 0.12;
    l.finColour = {0.5, 0.3, 0.8};
    l.tailColour = {0.4, 0.75, 0.5};
    l.finEdge = {0.9, 0.35, 0.55};
    l.finAlpha = 0.72;
    l.scaleRows = 40;
    l.eyeAt = 0.15;
    l.eyeSize = 0.033;
    l.iris = {0.9, 0.4, 0.2};
    l.outline = {0.02, 0.15, 0.08};
    return l;
}

}  // namespace

const FishLook& lookH() {
    // Built on the first call; later calls return the same object.
    static const FishLook l = makeH();
    return l;
}

}  // namespace lumora_art::aquarium
