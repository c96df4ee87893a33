// SPDX-License-Identifier: MIT
// How soon a pointer movement stops a tile of the enhanced look, computed at
// the picture's own resolution on every core.
//
// The tile is the slowest of the tour (every texel runs the full escape
// time), at the pixels a tile has in a picture of the given size. The pointer
// is simulated: it jumps `move_us` microseconds into the tile, each read
// costing 30 us of busy waiting, standing in for an X round trip. The
// figure is the time from the jump until the tile gives up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_tiles.h"
#include "lumora/pointer.h"
#include "mandelbrot_picture.h"
#include "tile_workers.h"

using namespace mandelbrot;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kReadCost = 30e-6;
Clock::time_point gMoveAt = Clock::time_point::max();

Point jumpingPointer() {
    const Clock::time_point start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < kReadCost) {
    }
    return start >= gMoveAt ? Point{100, 100} : Point{0, 0};
}

// The whole tile without a movement, in seconds.
double tileSeconds(Picture& picture) {
    gMoveAt = Clock::time_point::max();
    const Clock::time_point start = Clock::now();
    picture.buildTile(kWorstTile.point, kWorstTile.number);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_EnhancedTileReaction(benchmark::State& state) {
    selectTile(kWorstTile);
    TileWorkers::useThreads(0);
    Picture picture;
    picture.restart(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    setPointerSource(jumpingPointer);
    // The first tile wakes the workers and touches the mosaic: untimed.
    const double whole = std::max(tileSeconds(picture), tileSeconds(picture));
    const auto moveAfter = std::chrono::microseconds(state.range(2));
    double worst = 0, sum = 0;
    int stopped = 0;
    for (auto _ : state) {
        gMoveAt = Clock::now() + moveAfter;
        const bool kept = picture.buildTile(kWorstTile.point, kWorstTile.number);
        const double reaction = std::chrono::duration<double>(Clock::now() - gMoveAt).count();
        if (kept) continue;  // finished before the move: nothing to react to
        ++stopped;
        worst = std::max(worst, reaction);
        sum += reaction;
    }
    setPointerSource(nullptr);
    gMoveAt = Clock::time_point::max();
    if (stopped == 0) state.SkipWithError("every tile finished before the move");
    state.counters["tile_ms"] = 1e3 * whole;
    state.counters["reaction_ms_mean"] = stopped ? 1e3 * sum / stopped : 0;
    state.counters["reaction_ms_worst"] = 1e3 * worst;
}
// Pictures of 1280 x 720, 1920 x 1080 and 3840 x 2160; the move comes early
// in the tile, which takes a few milliseconds at most on many cores.
BENCHMARK(BM_EnhancedTileReaction)
    ->ArgNames({"width", "height", "move_us"})
    ->Args({1280, 720, 300})->Args({1920, 1080, 300})->Args({3840, 2160, 300})->Args({3840, 2160, 1000})
    ->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
