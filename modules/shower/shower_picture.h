// SPDX-License-Identifier: MIT
#pragma once
#include <array>

#include "lumora/display_frame.h"
#include "lumora/look_pipeline.h"
#include "shower_engine.h"

namespace shower {

// The enhanced picture of the shower engine: the sprays as glowing coloured
// particles with short fading tails, inside the faint edges of the cube, seen
// with true proportions at any aspect ratio. Between engine frames the
// particles move on by their velocities and the camera turns on, so both
// glide at the display's rate.
class Picture {
public:
    void restart() { stepped_ = false; }
    // One engine frame (shower::step), keeping where it would have drawn
    // each particle and how it moves on.
    void stepEngine();
    void draw(LookPipeline& pipeline, double phase);

private:
    struct Particle {
        float x, y, z;
        float dx, dy, dz;  // motion to the next engine frame
    };
    std::array<std::array<Particle, kParticles>, kSprays> drawn_{};
    std::array<unsigned, kSprays> burst_{};
    float angle_ = 0;  // the camera's, in degrees, as the frame drew it
    bool stepped_ = false;
};

}  // namespace shower
