// SPDX-License-Identifier: MIT
// How soon a pointer movement stops a tile of the enhanced look, computed at
// the picture's own resolution on every core.
//
// The tile is the slowest of the tour (every texel runs the full escape
// time), at the pixels a tile has in a picture of the given size. The pointer
// is simulated: it jumps `move_us` microseconds into the tile, each read
// costing 30 us of busy waiting, standing in for an X round trip. The
// figures, in milliseconds from the jump (median, 99th percentile and worst
// over the tiles that were stopped):
//   react_*    until the tile gives up (what the tour waits for);
//   detect_*   until the read that saw the jump began (the poll interval and
//              how late the polling thread woke);
//   workers_*  until the last part under way had ended (the workers, left
//              to themselves, see the stop inside their part);
//   seen_max   from the stop until the first part under way ended.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_tiles.h"
#include "lumora/pointer.h"
#include "mandelbrot_picture.h"
#include "tile_workers.h"

using namespace mandelbrot;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kReadCost = 30e-6;
Clock::time_point gMoveAt = Clock::time_point::max();
Clock::time_point gSeenAt;  // the start of the first read after the jump

Point jumpingPointer() {
    const Clock::time_point start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < kReadCost) {
    }
    if (start < gMoveAt) return Point{0, 0};
    if (gSeenAt < gMoveAt) gSeenAt = start;
    return Point{100, 100};
}

// The whole tile without a movement, in seconds.
double tileSeconds(Picture& picture) {
    gMoveAt = Clock::time_point::max();
    const Clock::time_point start = Clock::now();
    picture.buildTile(kWorstTile.point, kWorstTile.number);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ms(Clock::duration d) { return 1e3 * std::chrono::duration<double>(d).count(); }

// Sets name_p50, name_p99 and name_max from the samples (nearest rank).
void percentiles(benchmark::State& state, const char* name, std::vector<double> samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(samples.size()) + 0.999999);
        return samples[std::clamp<std::size_t>(i, 1, samples.size()) - 1];
    };
    const std::string prefix(name);
    state.counters[prefix + "_p50"] = rank(0.5);
    state.counters[prefix + "_p99"] = rank(0.99);
    state.counters[prefix + "_max"] = samples.back();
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
    std::vector<double> react, detect, workers;
    double seen = 0;
    for (auto _ : state) {
        gMoveAt = Clock::now() + moveAfter;
        const bool kept = picture.buildTile(kWorstTile.point, kWorstTile.number);
        const Clock::time_point gaveUp = Clock::now();
        if (kept) continue;  // finished before the move: nothing to react to
        // The next tile starts with every worker out of this one.
        const TileWorkers::StopTimes stop = TileWorkers::shared().waitForLastStop();
        react.push_back(ms(gaveUp - gMoveAt));
        detect.push_back(ms(gSeenAt - gMoveAt));
        // A tile done before its first poll is stopped by the look it then
        // takes at the pointer, with no worker inside.
        workers.push_back(ms((stop.leftParts ? stop.lastEnded : gaveUp) - gMoveAt));
        if (stop.leftParts) seen = std::max(seen, ms(stop.firstEnded - stop.stopped));
    }
    setPointerSource(nullptr);
    gMoveAt = Clock::time_point::max();
    if (react.empty()) state.SkipWithError("every tile finished before the move");
    state.counters["tile_ms"] = 1e3 * whole;
    state.counters["stopped"] = static_cast<double>(react.size());
    percentiles(state, "react", react);
    percentiles(state, "detect", detect);
    percentiles(state, "workers", workers);
    state.counters["seen_max"] = seen;
}
// Pictures of 1024 x 768 (tiles of 64 x 64 pixels, computed on the calling
// thread), 1280 x 720, 1920 x 1080 and 3840 x 2160; the move comes early in
// the tile, which takes a few milliseconds at most on many cores.
BENCHMARK(BM_EnhancedTileReaction)
    ->ArgNames({"width", "height", "move_us"})
    ->Args({1024, 768, 300})->Args({1280, 720, 300})->Args({1920, 1080, 300})->Args({3840, 2160, 300})->Args({3840, 2160, 1000})
    ->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
