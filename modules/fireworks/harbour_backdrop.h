// SPDX-License-Identifier: MIT
#pragma once
// The harbour round the fireworks in the enhanced look: the city panorama
// and the far shore standing on the water, their rippling reflections, and
// the water itself, which mirrors the sky and is lit by the bursts.

#include <vector>

#include "firework_lights.h"
#include "rippled_reflection.h"
#include "rippling_water.h"

namespace fireworks {

// Where a picture stands: flat across the view at z = -distance, or round
// the origin on a circle of radius distance.
struct BandLayout {
    bool round = false;
    float distance = 8;
    float width = 24;        // scene units along the band
    float centreAngle = 0;   // round: degrees about y, 0 facing the harbour (-z)
    float repeats = 1;       // times the picture repeats along the width
    const PointMap* map = nullptr;  // the view from below the water
};

struct WaterLight {
    float eye[3];
    double seconds = 0;
    float flash = 0;
    float flashColour[3] = {1, 1, 1};
};

// The picture standing with its bottom edge at foot, height tall; light
// scales its colour (above 1 the lights bloom). Only the picture up to vTop
// is drawn: what is above it is empty sky, and every pixel costs.
void drawUprightBand(const BandLayout& band, unsigned texture, float foot, float height, float light,
                     float vTop = 1);
// Its mirror image hanging from the water line (y = -1) down by depth,
// showing the picture from vTop (at the water line) to vBottom, broken into
// rippling strips that sway with the time. With a program the strips are
// cut per pixel; without one (or when it cannot be made) they are drawn as
// geometry, to the same picture.
void drawMirroredBand(const BandLayout& band, unsigned texture, float depth, float vTop, float vBottom, float light,
                      double seconds, RippledReflection* program = nullptr);

// The water surface, out to the far edge: flat from z = far to the near
// edge (round false), or a disc of that radius about the origin. With a
// program the ripples are added in the same pass, else in one of their own.
void drawWaterSurface(bool round, float far, const WaterLight& water, unsigned rippleTexture,
                      RipplingWater* program = nullptr);
// Each burst's light on the water beneath it.
void drawFlashesOnWater(const std::vector<BurstFlash>& bursts, unsigned glowTexture);

}  // namespace fireworks
