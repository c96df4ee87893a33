// SPDX-License-Identifier: MIT
#pragma once
// Drawing one spark or a rising head, with its mirror image on the water in
// the harbour view.

struct GLUquadric;

namespace fireworks {

// The GLU quadric the frame's spheres are drawn with: made when the frame
// starts and released when it ends, so none outlives its frame.
class FrameQuadric {
public:
    FrameQuadric();
    ~FrameQuadric();
    FrameQuadric(const FrameQuadric&) = delete;
    FrameQuadric& operator=(const FrameQuadric&) = delete;
    // The quadric of the frame being drawn; null outside a frame (nothing is drawn then).
    static GLUquadric* current();
};

// Whether the engine's frames draw their picture. The enhanced look moves the
// engine on with this off: the state and the random numbers move exactly as
// when it draws, and no GL call is made.
extern bool engineDraws;

// A 4 x 4 sphere of radius r at (x, y, z), with the frame's quadric.
void drawSmallSphere(float x, float y, float z, double radius);

void HanabiDraw(int shell, int index);
void HanabiDraw2(int shell, int index);

}  // namespace fireworks
