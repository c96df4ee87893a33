// SPDX-License-Identifier: MIT
#pragma once
// A fragment program that draws a picture's rippling mirror image as one
// piece: the image is cut into horizontal strips and each strip is moved
// sideways by its own amount, as the water's ripples break a reflection
// into bands. Drawing the strips as separate pieces of geometry costs
// thousands of thin triangles a frame on a software renderer; one quad per
// column with the cut made per pixel gives the same picture for a fraction.

#include <lumora/fragment_program.h>

namespace fireworks {

class RippledReflection {
public:
    RippledReflection();

    static constexpr int kStrips = 48;

    // Uses the program for what is drawn next (false when there is none: the
    // caller draws the strips as geometry). The texture coordinates then
    // carry the picture's column before the ripples (s) and the depth into
    // the reflection from the water line (t, 0 to 1); shifts[k] moves strip
    // k (depths k/kStrips to (k+1)/kStrips) sideways, in texture units, and
    // the picture's rows run from vTop at the water line to vBottom.
    bool use(const float* shifts, float vTop, float vBottom);
    // Back to fixed-function drawing.
    void finish() { FragmentProgram::finish(); }
    // Frees the program; the context that made it must be current.
    void release() { program_.release(); }

private:
    FragmentProgram program_;
};

}  // namespace fireworks
