// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include <lumora/glow.h>

#include "water_palette.h"

// The water of the enhanced look, drawn in the tank's own scene units:
// the gradient by depth behind everything, soft rays of light falling from
// the surface, caustics playing over the lower part of the picture and slow
// particles drifting through it. Everything moves with `seconds`, the tank's
// own time, never with a random generator the engine uses.
namespace aquarium {

// The part of the tank's plane that the picture shows.
struct WaterView {
    double left, right, bottom, top;
};

// A tileable net of bright thin lines where the cells of a jittered grid
// meet, the pattern light makes through a rippled surface: `side` x `side`
// brightness values, `cells` cells across.
std::vector<uint8_t> causticPattern(int side, int cells);

// A value in [0, 1) for element `index` and its `salt`, the same every time:
// the variety of rays and particles.
float hashUnit(uint32_t index, uint32_t salt);

class WaterLayers {
public:
    WaterLayers() = default;
    WaterLayers(const WaterLayers&) = delete;
    WaterLayers& operator=(const WaterLayers&) = delete;

    // Makes the caustic texture in the current GL context.
    void setUp();
    void release();

    // Each expects the tank's projection and camera loaded, no fog and
    // texturing off; they leave blending as they found it except where said.
    // The gradient and the bright water under the surface.
    void drawGradient(const WaterPalette& palette, const WaterView& view) const;
    // Added light (leaves additive blending on).
    void drawRays(const WaterPalette& palette, const WaterView& view, double seconds) const;
    void drawCaustics(const WaterPalette& palette, const WaterView& view, double seconds) const;
    void addParticles(const WaterPalette& palette, const WaterView& view, double seconds,
                      GlowSprites* sprites) const;

private:
    unsigned caustics_ = 0;
};

}  // namespace aquarium
