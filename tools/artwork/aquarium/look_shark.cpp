// SPDX-License-Identifier: MIT
// The shark: grey above, white below, a tall dorsal fin and a long upper tail lobe.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

Rgb skinShark(double s, double a) {
    Rgb c = countershade(a, {0.3, 0.36, 0.42}, {0.48, 0.54, 0.6}, {0.93, 0.93, 0.92});
    // The sharp line between the grey back and the white belly.
    const double line = step(-std::cos(a), 0.05 + 0.12 * s, 0.06);
    c = mixRgb(c, {0.92, 0.92, 0.9}, line * 0.8);
    // Dark fin-tip colour near the tail.
    return mixRgb(c, {0.2, 0.24, 0.28}, 0.4 * step(s, 0.85, 0.06) * step(std::cos(a), 0, 0.3));
}

FishLook makeShark() {
    FishLook l;
    l.length = 1.45;
    l.height = 0.165;
    l.widthRatio = 0.9;
    l.peak = 0.33;
    l.noseRound = 0.9;
    l.peduncle = 0.16;
    l.snout = 0.2;
    l.wave = 0.095;
    l.skin = skinShark;
    l.gloss = 0.3;
    l.tail = TailShape::Shark;
    l.tailLength = 0.3;
    l.tailSpread = 1.7;
    l.dorsalStart = 0.3;
    l.dorsalEnd = 0.48;
    l.dorsalHeight = 1.9;
    l.finPoint = 1;
    l.dorsalSweep = 0.14;
    l.analStart = 0.74;
    l.analEnd = 0.82;
    l.analHeight = 0.6;

    l.pectoralSize = 0.3;
    l.pelvicSize = 0.09;
    l.finColour = {0.5, 0.56, 0.62};
    l.tailColour = {0.46, 0.52, 0.58};
    l.finEdge = {0.12, 0.14, 0.16};
    l.finAlpha = 0.97;
    l.gillSlits = 5;
    l.eyeAt = 0.12;
    l.eyeSize = 0.018;
    l.iris = {0.25, 0.25, 0.22};
    l.outline = {0.08, 0.1, 0.12};
    return l;
}

}  // namespace

const FishLook& lookShark() {
    static const FishLook l = makeShark();
    return l;
}

}  // namespace lumora_art::aquarium
