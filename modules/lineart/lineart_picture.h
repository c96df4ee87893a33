// SPDX-License-Identifier: MIT
#pragma once
#include "lineart_engine.h"
#include "lumora/look_pipeline.h"

namespace lineart {

// The enhanced picture of the line art engine: the figure and its shadows
// as glowing anti-aliased lines (or smooth-edged filled strips). Each copy
// glides from where it was drawn one engine frame before to where it is
// drawn now, and the shadows fade smoothly towards the oldest.
class Picture {
public:
    // After the engine's set-up: no earlier frame to glide from.
    void restart() { stepped_ = havePrevious_ = false; }
    // One engine frame (lineart::step), keeping what it would have drawn.
    void stepEngine();
    void draw(LookPipeline& pipeline, double phase);

private:
    DrawnTrail previous_, current_;
    bool stepped_ = false;       // a frame since the restart
    bool havePrevious_ = false;  // and one before it, of the same trail
};

}  // namespace lineart
