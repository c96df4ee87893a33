// SPDX-License-Identifier: MIT
#pragma once
// The tiles the benchmarks compute, as whole 512 x 512 tiles of the tour.

#include "engine_state.h"
#include "tour_table.h"

struct BenchTile {
    const char* name;
    int pattern, point, number;
};

// The overview's tile holding -0.6 .. -0.29 x 0 .. 0.31 lies inside the main
// cardioid: every texel runs the full 512 steps.
constexpr BenchTile kWorstTile = {"worst", 0, 0, 8 * 16 + 8};
// The median of the tour's visible tiles by steps per texel (about 95): fast
// and slow escapes side by side.
constexpr BenchTile kTypicalTile = {"typical", 14, 4, 39};

inline void selectTile(const BenchTile& tile) {
    mandelbrot::TEXTURE_SIZE = 512;
    mandelbrot::gFractal = 0;
    mandelbrot::gNOWCOLOR = 0;
    mandelbrot::NOWPATTERN = tile.pattern;
}
