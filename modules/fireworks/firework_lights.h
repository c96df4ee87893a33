// SPDX-License-Identifier: MIT
#pragma once
// The fireworks of the enhanced look as light: every spark a glowing point
// (a bright core in a soft halo) with a short fading trail, every rising
// shell a glowing head drawing a thin streak, every new burst a flash. All
// placed between the last two engine frames by the picture's phase, so a
// burst grows smoothly at the display's rate.

#include <vector>

#include <lumora/glow.h>

#include "shell_history.h"

namespace fireworks {

// Moves a point of the scene before it is drawn: how the camera below the
// water sees the sky through the surface.
class PointMap {
public:
    virtual ~PointMap() = default;
    virtual void map(float& x, float& y, float& z) const = 0;
};

// A burst's flash: where it is, how strong it is now (1 at the burst, fading
// in a few engine frames) and its colour.
struct BurstFlash {
    float x, y, z;
    float strength;
    float r, g, b;
};

struct FireworkLight {
    GlowSprites points;    // cores and halos of the sparks and heads
    FeatheredLines trails; // spark trails and rising streaks
    GlowSprites flashes;   // the bursts' glow in the sky
    std::vector<BurstFlash> bursts;
};

struct FireworkStyle {
    int shells = 0;            // shells in play
    double phase = 0;          // between the last two engine frames
    double seconds = 0;        // the picture's time, for the ripples
    float pixelScale = 1;      // line widths scale with the picture
    const PointMap* map = nullptr;
    // Mirrored in the water, dimmed and broken by the ripples. The show
    // stands far across the harbour, so the water mirrors it about the
    // horizon, at the eye's height; what would land above the far shore's
    // water line is not seen.
    bool reflected = false;
    float eye[3] = {0, 0, 0};
    float farWater = 12;  // how far off the water ends, seen from the eye
};

// Fills light (cleared first) with what the shells show at this phase.
void gatherFireworks(const ShellHistory& history, const FireworkStyle& style, FireworkLight& light);

// The total flash light in the sky now, for lighting the scene around.
float totalFlash(const std::vector<BurstFlash>& bursts, float* colour);

}  // namespace fireworks
