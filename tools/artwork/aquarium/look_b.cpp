// SPDX-License-Identifier: MIT
// B: slim and silver-blue, a yellow stripe along its flank and a yellow forked tail.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

Rgb skinB(double s, double a) {
    Rgb c = countershade(a, {0.12, 0.32, 0.62}, {0.62, 0.72, 0.85}, {0.95, 0.96, 0.98});
    // A yellow stripe along the upper flank to the tail.
    const double stripe = band(std::cos(a), 0.42, 0.11, 0.05) * step(s, 0.35, 0.08);
    c = mixRgb(c, {1.0, 0.85, 0.15}, 0.85 * stripe);
    return mixRgb(c, {1.0, 0.85, 0.2}, step(s, 0.9, 0.05));
}

FishLook makeB() {
    FishLook l;
    l.length = 1.3;
    l.height = 0.16;
    l.widthRatio = 0.55;
    l.peak = 0.33;
    l.noseRound = 0.6;
    l.peduncle = 0.18;
    l.wave = 0.108;
    l.skin = skinB;
    l.gloss = 0.6;
    l.tail = TailShape::Forked;
    l.tailLength = 0.34;
    l.tailSpread = 1.25;
    l.dorsalStart = 0.3;
    l.dorsalEnd = 0.62;
    l.dorsalHeight = 0.55;
    l.dorsalSweep = 0.08;
    l.analStart = 0.58;
    l.analEnd = 0.78;
    l.analHeight = 0.4;
    l.pectoralSize = 0.14;
    l.finColour = {0.7, 0.8, 0.95};
    l.tailColour = {1.0, 0.9, 0.25};
    l.finEdge = {0.55, 0.45, 0.1};
    l.finAlpha = 0.72;
    l.scaleRows = 34;
    l.eyeAt = 0.1;
    l.eyeSize = 0.036;
    l.iris = {0.8, 0.8, 0.75};
    l.outline = {0.05, 0.1, 0.2};
    return l;
}

}  // namespace

const FishLook& lookB() {
    static const FishLook l = makeB();
    return l;
}

}  // namespace lumora_art::aquarium
