// SPDX-License-Identifier: MIT
#pragma once
// The night sky of the enhanced look: a gradient from the haze over the
// horizon up to a deep blue zenith, lifted by the bursts' flashes, and a
// field of stars that twinkle. Both stand round the eye at a great distance,
// so they stay put while the camera moves.

#include <lumora/glow.h>

namespace fireworks {

class PointMap;

struct SkyLight {
    float eye[3];           // where the camera is
    float flash = 0;        // the bursts' flash light now
    float flashColour[3] = {1, 1, 1};
    double seconds = 0;     // the picture's time, for the twinkling
    const PointMap* map = nullptr;  // the view from below the water
    float lowestElevation = -8;     // degrees; the dome reaches this far below the horizon
    float brightness = 1;           // the dome's light (brighter seen through the surface from below)
};

// The sky's colour at this elevation (degrees), before the flash.
void skyColour(float elevation, float* rgb);
// The dome, in vertex colours (no blending, no depth test needed).
void drawSkyDome(const SkyLight& sky);
// Adds the stars to the batch.
void gatherStars(const SkyLight& sky, GlowSprites& stars);

}  // namespace fireworks
