// SPDX-License-Identifier: MIT
#pragma once
// A fish as the sprites show it: a body of revolution whose spine carries a
// travelling wave, fins as translucent membranes that follow the spine, and
// eyes that bulge from the skin. A look fixes everything that makes one
// species; a pose fixes one moment of its motion.

#include <cairo.h>

#include "body_tube.h"

namespace lumora_art::aquarium {

// One moment of a creature's motion.
struct Pose {
    double phase = 0;       // tail beat, in cycles (only the fraction matters)
    double amplitude = 1;   // lateral wave, 1 for ordinary swimming
    double finPhase = 0;    // pectoral beat, in cycles
    double finBeat = 0.5;   // pectoral beat strength
    double yaw = 0;         // degrees: 0 nose right, 90 nose at the viewer, 180 nose left
    double pitch = 0;       // degrees, nose up
    double roll = 0;        // degrees
    double bend = 0;        // C-bend of a turn, -1..1 (head and tail towards the viewer)
    double mouth = 0;       // 0 closed, 1 wide open
    double flare = 0;       // 0 fins relaxed, 1 spread wide
    double curl = 0;        // sea horse: extra tail curl; manta: wing lift
};

enum class TailShape { Rounded, Forked, Lyre, Veil, Double, Truncate, Shark };

using SkinFunction = Rgb (*)(double s, double a);

struct FishLook {
    double length = 1.2;      // body, nose to the base of the tail
    double height = 0.22;     // greatest half height
    double widthRatio = 0.45; // half width over half height
    double peak = 0.35;       // where along the body the height peaks
    double noseRound = 0.55;  // smaller is blunter
    double peduncle = 0.22;   // half height at the tail base, relative to height
    double hump = 0.0;        // back arched above the belly line
    double snout = 0.0;       // a pointed snout (long, thin front)
    double wave = 0.135;      // lateral wave amplitude, relative to length

    SkinFunction skin = nullptr;
    double gloss = 0.35;

    TailShape tail = TailShape::Rounded;
    double tailLength = 0.35;  // relative to length
    double tailSpread = 0.9;   // half height at the trailing edge, relative to height
    double dorsalStart = 0.25, dorsalEnd = 0.7, dorsalHeight = 0.5;  // height relative to body height
    double dorsalSweep = 0.1;
    double finPoint = 0;  // 0 rounded back and belly fins, 1 swept back to a point like a sail
    double analStart = 0.55, analEnd = 0.8, analHeight = 0.35;
    double pectoralSize = 0.22;  // relative to length
    double pelvicSize = 0.1;
    Rgb finColour{0.9, 0.5, 0.2};
    double finAlpha = 0.6;
    Rgb finEdge{0.2, 0.1, 0.05};
    Rgb tailColour{0.9, 0.5, 0.2};

    int gillSlits = 0;     // slits behind the head instead of a gill cover
    int scaleRows = 0;     // rows of scales along the body; 0 for smooth skin

    double eyeAt = 0.12;   // along the body
    double eyeSize = 0.045;  // radius, relative to length
    Rgb iris{0.85, 0.65, 0.2};
    Rgb outline{0.12, 0.06, 0.02};
};

// Draws the fish centred on the sprite, its whole length (tail included)
// filling `fill` of the sprite's width when seen from the side.
void drawFish(cairo_t* cr, int size, const FishLook& look, const Pose& pose, double fill = 0.86);

}  // namespace lumora_art::aquarium
