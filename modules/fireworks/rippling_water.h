// SPDX-License-Identifier: MIT
#pragma once
// A fragment program that adds the water's faint drifting ripples to its
// colour in the same pass that draws the water, instead of a second pass
// blended over it: on a software renderer every pass over the lower half
// of the picture costs as much as the water itself.

#include <lumora/fragment_program.h>

namespace fireworks {

class RipplingWater {
public:
    RipplingWater();

    // Uses the program for what is drawn next, with the ripple picture bound
    // (false when there is none: the caller adds the ripples in a pass of its
    // own). The texture coordinates then carry the water's x and z; the
    // ripples fade out reach units from the eye (x, z), and drift slides them.
    bool use(unsigned rippleTexture, float eyeX, float eyeZ, float reach, float drift);
    void finish() { FragmentProgram::finish(); }
    void release() { program_.release(); }

private:
    FragmentProgram program_;
};

}  // namespace fireworks
