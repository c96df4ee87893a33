// SPDX-License-Identifier: MIT
// G: royal blue with a black sweep along its back and a yellow tail.

#include <algorithm>

#include "fish_looks.h"
#include "skin_helpers.h"

namespace lumora_art::aquarium {

namespace {

Rgb skinG(double s, double a) {
    Rgb c = countershade(a, {0.05, 0.15, 0.55}, {0.1, 0.35, 0.9}, {0.35, 0.6, 0.95});
    // The black sweep from the eye along the back, curling down to the tail.
    const double ca = std::cos(a);
    const double sweepTop = 0.35 + 0.25 * std::sin(kPi * std::clamp((s - 0.1) / 0.85, 0.0, 1.0));
    const double sweep = band(ca, sweepTop, 0.16, 0.04) * band(s, 0.52, 0.4, 0.04);
    // A second arm from mid-body down to the tail base closes round a patch of blue.
    const double t = std::clamp((s - 0.42) / 0.5, 0.0, 1.0);
    const double arm = band(ca, 0.05 + 0.45 * t * t, 0.12, 0.04) * band(s, 0.68, 0.25, 0.04);
    c = mixRgb(c, {0.02, 0.03, 0.1}, 0.92 * std::min(1.0, sweep + arm));
    return mixRgb(c, {1.0, 0.85, 0.1}, step(s, 0.93, 0.03));
}

FishLook makeG() {
    FishLook l;
    l.length = 1.1;
    l.height = 0.27;
    l.widthRatio = 0.35;
    l.peak = 0.4;
    l.noseRound = 0.55;
    l.peduncle = 0.2;
    l.hump = 0.2;
    l.skin = skinG;
    l.gloss = 0.5;
    l.tail = TailShape::Truncate;
    l.tailLength = 0.3;
    l.tailSpread = 0.85;
    l.dorsalStart = 0.25;
    l.dorsalEnd = 0.9;
    l.dorsalHeight = 0.3;
    l.dorsalSweep = 0.05;
    l.analStart = 0.45;
    l.analEnd = 0.9;
    l.analHeight = 0.3;
    l.pectoralSize = 0.2;
    l.finColour = {0.12, 0.3, 0.85};
    l.tailColour = {1.0, 0.85, 0.1};
    l.finEdge = {0.02, 0.02, 0.08};
    l.finAlpha = 0.85;
    l.scaleRows = 30;
    l.eyeAt = 0.14;
    l.eyeSize = 0.045;
    l.iris = {0.2, 0.25, 0.4};
    l.outline = {0.02, 0.05, 0.2};
    return l;
}

}  // namespace

const FishLook& lookG() {
    static const FishLook l = makeG();
    return l;
}

}  // namespace lumora_art::aquarium
