// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <vector>

#include "circles_engine.h"
#include "circles_palette.h"
#include "disc_painter.h"
#include "lumora/look_pipeline.h"

namespace circles {

// The enhanced picture of the circles engine. As in the classic picture, each
// engine frame leaves its discs on the screen, never cleared; here they are
// painted into a kept layer, true to the picture's shape, with smooth edges,
// soft shading and the palette's colours. Between engine frames the discs
// glide on top of that layer, from where they were painted towards where the
// next frame paints them.
class Picture {
public:
    // After the engine's set-up: the layer starts again from the background.
    void restart(LookPipeline& pipeline);
    // One engine frame (circles::step), recording what it leaves behind.
    void stepEngine();
    void draw(LookPipeline& pipeline, double phase);
    void release() { painter_.release(); }

private:
    struct Disc {
        float x, y, z, radius;
        float dx, dy, dz, dradius;  // motion per engine frame
        PaletteColour colour;
    };
    using Frame = std::array<Disc, kDiscs>;

    void appendDiscs(const Frame& frame, double phase, int width, int height, std::vector<DiscPainter::Disc>* out) const;

    std::vector<Frame> unpainted_;  // engine frames not yet in the layer
    Frame last_{};
    bool haveLast_ = false;
    DiscPainter painter_;
    std::vector<DiscPainter::Disc> scratch_;
};

}  // namespace circles
