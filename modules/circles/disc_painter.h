// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "lumora/fragment_program.h"

// Draws flat discs with smooth edges, a soft light across their face and a
// soft shadow below them, in the pixels of the current target. The edge is
// computed for each pixel from its distance to the centre, so a disc is
// smooth at any size without multisampling.
class DiscPainter {
public:
    struct Disc {
        float x, y;    // centre, in pixels from the lower left
        float radius;  // in pixels
        float r, g, b;
    };

    DiscPainter();
    ~DiscPainter();
    // Over what the target holds, in the order given. shadowPixels 0 draws
    // no shadow.
    void draw(const std::vector<Disc>& discs, int width, int height, float shadowPixels);
    // Frees the GL program; the context that made it must be current.
    void release();

private:
    FragmentProgram program_;
};
