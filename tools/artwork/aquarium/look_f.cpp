// SPDX-License-Identifier: MIT
// F: a round gold fish with a white blaze and a flowing double tail.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

// Shades gold from back to belly, whitens part of the head, and ties that skin to the shape and
// fin settings in a look created on lookF's first call and shared from then on.
Rgb skinF(double s, double a) {
    Rgb c = countershade(a, {0.9, 0.38, 0.02}, {1.0, 0.62, 0.1}, {1.0, 0.85, 0.55});
    // A white patch over the head and belly.
    const double patch = (1 - step(s, 0.18, 0.05)) * step(-std::cos(a), -0.1, 0.2);
    // The product leaves white only where both steps hold, low on the head: full up to s = 0.13,
    // gone by 0.23. At cos(a) = 0 the second step is 0.84, so the blend there is about 0.51.
    return mixRgb(c, {1.0, 0.97, 0.92}, 0.6 * patch);
}

FishLook makeF() {
    FishLook l;
    l.length = 0.95;
    l.height = 0.27;
    l.widthRatio = 0.8;
    l.peak = 0.42;
    l.noseRound = 0.4;
    l.peduncle = 0.3;
    l.hump = 0.25;
    l.wave = 0.081;
    l.skin = skinF;
    l.gloss = 0.55;
    l.tail = TailShape::Double;
    l.tailLength = 0.6;
    l.tailSpread = 1.15;
    l.dorsalStart = 0.3;
    l.dorsalEnd = 0.72;
    l.dorsalHeight = 0.7;
    l.dorsalSweep = 0.15;
    l.analStart = 0.7;
    l.analEnd = 0.86;
    l.analHeight = 0.55;
    l.pectoralSize = 0.18;
    l.pelvicSize = 0.16;
    l.finColour = {1.0, 0.65, 0.2};
    l.tailColour = {1.0, 0.62, 0.18};
    l.finEdge = {0.95, 0.9, 0.8};
    l.finAlpha = 0.55;
    l.scaleRows = 22;
    l.eyeAt = 0.14;
    l.eyeSize = 0.05;
    l.iris = {0.85, 0.7, 0.35};
    l.outline = {0.35, 0.12, 0.0};
    return l;
}

}  // namespace

const FishLook& lookF() {
    static const FishLook l = makeF();
    return l;
}

}  // namespace lumora_art::aquarium
