// SPDX-License-Identifier: MIT
// Texel-iterations per second of the scalar and the vector kernel on one core,
// and the time of a whole 512 x 512 tile.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_tiles.h"
#include "escape_kernel.h"
#include "escape_time.h"
#include "tile.h"

using namespace mandelbrot;

namespace {

// The tile's points in the order the module scans them.
struct TilePoints {
    // Parallel arrays: texel (j, k) sits at index j * 512 + k in both, 262 144 entries each.
    std::vector<double> re, im;
    explicit TilePoints(const BenchTile& tile) {
        const TourPoint p = tourPoint(tile.pattern, tile.point);
        const int half = 256;
        for (int j = 0; j < 512; ++j)
            for (int k = 0; k < 512; ++k) {
                // The remainder of the tile number places the tile on the real axis and the
                // quotient on the imaginary one: tile 39 gives 39 % 16 = 7 here and 39 / 16 = 2
                // below. The offset j - half runs from -256 to 255.
                re.push_back(planeCoordinate(j - half, half, 16 / p.r, p.x, tile.number % 16));
                im.push_back(planeCoordinate(k - half, half, 16 / p.r, p.y, tile.number / 16));
            }
    }
};

// Points and result arrays are made before the loop, so the timing covers the kernel and the
// summing of its counts.
void kernelRate(benchmark::State& state, const BenchTile& tile, EscapeKernel kernel) {
    TilePoints points(tile);
    const int n = static_cast<int>(points.re.size());
    std::vector<int> counts(n);
    std::vector<double> norms(n);
    long iterations = 0;
    for (auto _ : state) {
        kernel(Fractal::Mandelbrot, points.re.data(), points.im.data(), n, counts.data(), norms.data());
        benchmark::DoNotOptimize(counts.data());
        // Reset each pass, so it ends as the sum of one pass; the input never changes, so the rate
        // below can multiply it by the number of passes.
        iterations = 0;
        for (int c : counts) iterations += c;
    }
    state.counters["texel_iterations/s"] =
        benchmark::Counter(static_cast<double>(iterations) * state.iterations(), benchmark::Counter::kIsRate);
    // A pass of 134 217 728 steps over 262 144 texels reads as 512.
    state.counters["iterations/texel"] = static_cast<double>(iterations) / n;
}

void BM_ScalarKernel_WorstTile(benchmark::State& s) { kernelRate(s, kWorstTile, escapeRunScalar); }
void BM_ScalarKernel_TypicalTile(benchmark::State& s) { kernelRate(s, kTypicalTile, escapeRunScalar); }
BENCHMARK(BM_ScalarKernel_WorstTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScalarKernel_TypicalTile)->Unit(benchmark::kMillisecond);

#if defined(__x86_64__)
void BM_VectorKernel_WorstTile(benchmark::State& s) {
    // An x86-64 build may run on a processor without AVX2, where the kernel's instructions would
    // fault, so this is asked at run time.
    if (!vectorKernelAvailable()) return s.SkipWithError("no AVX2 on this processor");
    kernelRate(s, kWorstTile, escapeRunAvx2);
}
void BM_VectorKernel_TypicalTile(benchmark::State& s) {
    if (!vectorKernelAvailable()) return s.SkipWithError("no AVX2 on this processor");
    kernelRate(s, kTypicalTile, escapeRunAvx2);
}
BENCHMARK(BM_VectorKernel_WorstTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorKernel_TypicalTile)->Unit(benchmark::kMillisecond);
#endif

// The whole tile as the tour computes it: kernel, colouring and pointer polls
// (the upload to GL is not included).
void wholeTile(benchmark::State& state, const BenchTile& tile, KernelChoice choice) {
    // computeTile is passed only the number and the point; the pattern and texture size reach it
    // through globals, which must be set first.
    selectTile(tile);
    chooseEscapeKernel(choice);
    // Asked after the choice, so the report names the kernel in effect.
    state.SetLabel(activeEscapeKernelName());
    // Static, so repeated calls share one 1 MiB allocation.
    static std::vector<unsigned char> buffer(512 * 512 * 4);
    for (auto _ : state) {
        if (!computeTile(buffer.data(), tile.number, tile.point)) state.SkipWithError("tile abandoned");
        benchmark::DoNotOptimize(buffer.data());
    }
    // The choice outlives this call, so it is put back for whatever runs next.
    chooseEscapeKernel(KernelChoice::Automatic);
}

void BM_WorstTile512_Scalar(benchmark::State& s) { wholeTile(s, kWorstTile, KernelChoice::Scalar); }
void BM_WorstTile512_Vector(benchmark::State& s) { wholeTile(s, kWorstTile, KernelChoice::Vector); }
void BM_TypicalTile512_Scalar(benchmark::State& s) { wholeTile(s, kTypicalTile, KernelChoice::Scalar); }
void BM_TypicalTile512_Vector(benchmark::State& s) { wholeTile(s, kTypicalTile, KernelChoice::Vector); }
BENCHMARK(BM_WorstTile512_Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorstTile512_Vector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypicalTile512_Scalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypicalTile512_Vector)->Unit(benchmark::kMillisecond);

}  // namespace
