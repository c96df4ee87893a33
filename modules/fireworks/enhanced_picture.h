// SPDX-License-Identifier: MIT
#pragma once
// The fireworks' enhanced look, one picture at the display's rate: the night
// scene of the chosen view, then the shells as light, placed between the
// engine's last two frames.

#include <lumora/display_frame.h>
#include <lumora/glow.h>

#include "firework_lights.h"
#include "rippled_reflection.h"
#include "rippling_water.h"
#include "shell_history.h"

class LookPipeline;

namespace fireworks {

class EnhancedPicture {
public:
    // At every set-up of the enhanced look, in the view's context.
    void setUp();
    void release();
    // One engine frame of the enhanced look: the engine moves on without
    // drawing, and what it did is remembered.
    void stepEngine();
    void draw(LookPipeline& pipeline, const DisplayFrame& frame);

    const ShellHistory& history() const { return history_; }

private:
    ShellHistory history_;
    FireworkLight light_;
    FireworkLight mirrored_;
    GlowSprites stars_;
    RippledReflection reflection_;
    RipplingWater ripples_;
    double seconds_ = 0;
};

}  // namespace fireworks
