// SPDX-License-Identifier: MIT
// Tiles per second at each tile size (the Resolution setting's 32 to 512
// texels), computed by one worker and by one worker per core, as the tour
// computes them (kernel, colouring, pointer polls; no GL upload).
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "bench_tiles.h"
#include "tile.h"
#include "tile_workers.h"

using namespace mandelbrot;

namespace {

void BM_TypicalTile(benchmark::State& state) {
    selectTile(kTypicalTile);
    TEXTURE_SIZE = static_cast<int>(state.range(0));
    const unsigned workers = static_cast<unsigned>(state.range(1));
    TileWorkers::useThreads(workers);
    std::vector<unsigned char> buffer(512 * 512 * 4);
    for (auto _ : state) {
        if (!computeTile(buffer.data(), kTypicalTile.number, kTypicalTile.point)) state.SkipWithError("tile abandoned");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["tiles/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["workers"] = TileWorkers::shared().threadCount();
    TileWorkers::useThreads(0);
}

void sizesAndWorkers(benchmark::internal::Benchmark* b) {
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    for (long size : {32, 64, 128, 256, 512}) {
        b->Args({size, 1});
        if (cores > 1) b->Args({size, cores});
    }
}
BENCHMARK(BM_TypicalTile)->Apply(sizesAndWorkers)->ArgNames({"texels", "workers"})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
