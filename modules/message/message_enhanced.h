// SPDX-License-Identifier: MIT
#pragma once
// The message in the enhanced look: the characters the engine draws, redrawn
// at the display's rate between its last two frames, each with a soft drop
// shadow that keeps overlapping characters apart, light from above and a
// glow in its own colour, with the view widened to the picture's shape and
// eased out, when the motion needs it, so the message stays on the screen.

#include <vector>

#include <lumora/display_frame.h>

#include "lit_glyph_set.h"
#include "motions.h"

class LookPipeline;

namespace message {

class EnhancedMessage {
public:
    // Around each engine frame: the characters it draws are noted.
    void beforeEngineFrame();
    void afterEngineFrame();
    // A new start: the pictures are made afresh (the context must be current).
    void reset();
    // The view goes: its pictures are given back with its context current,
    // or forgotten when that context is gone.
    void release() { glyphs_.release(); }
    void abandon() { glyphs_.abandon(); }
    void draw(LookPipeline& pipeline, const DisplayFrame& frame);

private:
    std::vector<shared::DrawnCharacter> previous_, current_;
    float nearPlane_ = 1, previousNear_ = 1;
    float zoom_ = 0;  // how far the view is widened beyond the designed one (0: not yet framed)
    bool started_ = false;
    LitGlyphSet glyphs_;
};

}  // namespace message
