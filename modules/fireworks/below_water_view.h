// SPDX-License-Identifier: MIT
#pragma once
// What the camera below the water sees looking up: the sky squeezed into a
// bright round window in the rippling surface, with the horizon's haze and
// the city's lights round its rim, the bursts overhead, and dim water
// outside the window, lit by the flashes.

#include "firework_lights.h"

namespace fireworks {

// Moves a point above the water to where the camera below sees it: its
// direction from the surface above the camera is bent towards the zenith,
// so the whole sky fits into the window, and wobbled by the ripples.
class SurfaceWindow : public PointMap {
public:
    SurfaceWindow(const float* eye, double seconds) : eye_{eye[0], eye[1], eye[2]}, seconds_(seconds) {}
    void map(float& x, float& y, float& z) const override;
    // Degrees from the zenith at which the camera sees a direction that
    // far from the zenith in the air (up to 90, the horizon).
    static double windowAngle(double airAngle);

private:
    float eye_[3];
    double seconds_;
};

struct UnderwaterLight {
    float eye[3];
    double seconds = 0;
    float flash = 0;
    float flashColour[3] = {1, 1, 1};
};

// The water round the window, from its rim outwards.
void drawWaterRoundWindow(const UnderwaterLight& light);
// The surface's ripples over the window, faint, drifting.
void drawWindowRipples(const UnderwaterLight& light, unsigned rippleTexture);

}  // namespace fireworks
