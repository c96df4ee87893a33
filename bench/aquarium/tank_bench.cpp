// SPDX-License-Identifier: MIT
// How long the tank takes to live: 100 000 ticks with every slot in use,
// the frame cache counting but loading no pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "fish_records.h"
#include "fish_settings.h"
#include "fish_tank.h"
#include "texture_cache.h"

using namespace aquarium;

namespace {

void noLoad(const char*, int) {}
void noRelease(int) {}

void BM_TankTicks(benchmark::State& state) {
    const long ticks = state.range(0);
    gCount = static_cast<float>(state.range(1));
    frameTextureOps = {noLoad, noRelease};
    ::srandom(7);
    for (auto _ : state) {
        FISH_init();
        for (long t = 0; t < ticks; ++t) FISH_step();
        benchmark::DoNotOptimize(fishdata);
    }
    state.SetItemsProcessed(state.iterations() * ticks);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_TankTicks)->Args({100000, 24})->Args({100000, 12})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
