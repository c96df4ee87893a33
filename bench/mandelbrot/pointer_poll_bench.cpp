// SPDX-License-Identifier: MIT
// What reading the pointer costs a tile, and how soon a tile gives way.
//
// The pointer is simulated: each read takes `gReadCost` seconds of busy
// waiting, standing in for an X round trip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench_tiles.h"
#include "lumora/pointer.h"
#include "pointer_watch.h"
#include "tile.h"
#include "tile_workers.h"

using namespace mandelbrot;

namespace {

using Clock = std::chrono::steady_clock;
double gReadCost = 0;
Clock::time_point gMoveAt = Clock::time_point::max();
long gReads = 0;

Point slowPointer() {
    const Clock::time_point start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < gReadCost) {
    }
    ++gReads;
    return start >= gMoveAt ? Point{100, 100} : Point{0, 0};
}

// The worst tile with a pointer that costs `range(0)` microseconds per read and
// never moves: the share of the tile's time spent reading it.
void BM_PointerPollCost(benchmark::State& state) {
    selectTile(kWorstTile);
    std::vector<unsigned char> buffer(512 * 512 * 4);
    gMoveAt = Clock::time_point::max();

    setPointerSource(nullptr);
    const Clock::time_point t0 = Clock::now();
    computeTile(buffer.data(), kWorstTile.number, kWorstTile.point);
    const double freeTime = std::chrono::duration<double>(Clock::now() - t0).count();

    gReadCost = state.range(0) * 1e-6;
    setPointerSource(slowPointer);
    gReads = 0;
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        computeTile(buffer.data(), kWorstTile.number, kWorstTile.point);
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    setPointerSource(nullptr);
    const double perTile = total / state.iterations();
    state.counters["reads/tile"] = static_cast<double>(gReads) / state.iterations();
    state.counters["poll_ms"] = PointerWatch::pollInterval() * 1e3;
    state.counters["overhead_%"] = 100 * (perTile - freeTime) / freeTime;
    state.counters["read_share_%"] = 100 * (gReads / static_cast<double>(state.iterations())) * gReadCost / perTile;
}
BENCHMARK(BM_PointerPollCost)->Arg(0)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// The pointer moves `range(0)` microseconds into the worst tile (reads
// costing 30 us), computed by `range(1)` workers (0: one per core): the time
// from the move until the tile is abandoned. One per core, the whole tile
// takes a few milliseconds, so the moves come sooner.
void BM_PointerReaction(benchmark::State& state) {
    selectTile(kWorstTile);
    TileWorkers::useThreads(static_cast<unsigned>(state.range(1)));
    std::vector<unsigned char> buffer(512 * 512 * 4);
    gReadCost = 30e-6;
    setPointerSource(slowPointer);
    // One tile first, untimed: the workers' first wake-up and the buffer's
    // first touch are not what a person sees while the tour runs.
    gMoveAt = Clock::time_point::max();
    computeTile(buffer.data(), kWorstTile.number, kWorstTile.point);
    double worst = 0, sum = 0;
    for (auto _ : state) {
        gMoveAt = Clock::now() + std::chrono::microseconds(state.range(0));
        const bool kept = computeTile(buffer.data(), kWorstTile.number, kWorstTile.point);
        const double reaction = std::chrono::duration<double>(Clock::now() - gMoveAt).count();
        if (kept) state.SkipWithError("the tile finished before the move");
        worst = std::max(worst, reaction);
        sum += reaction;
    }
    setPointerSource(nullptr);
    gMoveAt = Clock::time_point::max();
    TileWorkers::useThreads(0);
    state.counters["reaction_ms_mean"] = 1e3 * sum / state.iterations();
    state.counters["reaction_ms_worst"] = 1e3 * worst;
}
BENCHMARK(BM_PointerReaction)
    ->ArgNames({"move_us", "workers"})
    ->Args({5000, 1})->Args({17000, 1})->Args({40000, 1})
    ->Args({300, 0})->Args({800, 0})->Args({1300, 0})
    ->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
