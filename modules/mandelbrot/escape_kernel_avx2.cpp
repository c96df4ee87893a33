// The AVX2 escape-time kernel. Only this function is compiled for AVX2 (by a
// target attribute, so nothing shared with other files is built for it); the
// dispatcher calls it only on a processor that has AVX2.
//
// The arithmetic is escapeCount()'s, operation for operation, in IEEE double
// precision without fused multiply-adds, so each lane gives the same bits.
#if defined(__x86_64__)

#include <immintrin.h>

#include <climits>

#include "escape_kernel.h"

namespace mandelbrot {

namespace {

constexpr int kVectors = 2;  // two independent chains hide the latency of each step
constexpr int kLanes = 4 * kVectors;

// The lanes' state, spilled to memory whenever a lane changes texel. A lane's
// count is not kept per step: it follows from the step at which it was loaded.
struct Lanes {
    alignas(32) double zr[kLanes];
    alignas(32) double zi[kLanes];
    alignas(32) double cr[kLanes];
    alignas(32) double ci[kLanes];
    alignas(32) double norm[kLanes];
    int texel[kLanes];      // the texel a lane holds, -1 when idle
    int loadedAt[kLanes];   // the step counter when it was loaded
};

// Puts texel `i` into `lane`, or leaves the lane idle (z = c = 0 never escapes)
// when i is past the run.
inline void loadLane(Lanes& l, int lane, int i, int n, int step, Fractal fractal, const double* re,
                     const double* im) {
    l.loadedAt[lane] = step;
    if (i >= n) {
        l.texel[lane] = -1;
        l.zr[lane] = l.zi[lane] = l.cr[lane] = l.ci[lane] = 0.0;
        return;
    }
    l.texel[lane] = i;
    if (fractal == Fractal::Julia) {
        l.zr[lane] = re[i];
        l.zi[lane] = im[i];
        l.cr[lane] = kJuliaRe;
        l.ci[lane] = kJuliaIm;
    } else {
        l.zr[lane] = 0.0;
        l.zi[lane] = 0.0;
        l.cr[lane] = re[i];
        l.ci[lane] = im[i];
    }
}

}  // namespace

__attribute__((target("avx2"))) void escapeRunAvx2(Fractal fractal, const double* re,
                                                    const double* im, int n, int* counts,
                                                    double* norms) {
    const int start = escapeStartCount(fractal);
    const int steps = escapeLimit(fractal) - start;  // steps after which a lane stops at the limit
    Lanes l;
    int next = 0;
    int step = 0;
    unsigned active = 0;
    for (int lane = 0; lane < kLanes; ++lane, ++next) {
        loadLane(l, lane, next, n, step, fractal, re, im);
        if (next < n) active |= 1u << lane;
    }
    if (next > n) next = n;

    const __m256d two = _mm256_set1_pd(2.0);
    const __m256d bound = _mm256_set1_pd(_dLimit2);

    while (active != 0) {
        int deadline = INT_MAX;  // the step at which the earliest lane reaches the limit
        for (unsigned a = active; a != 0; a &= a - 1) {
            const int lane = __builtin_ctz(a);
            if (l.loadedAt[lane] + steps < deadline) deadline = l.loadedAt[lane] + steps;
        }
        __m256d zr[kVectors], zi[kVectors], r2[kVectors], i2[kVectors], cr[kVectors], ci[kVectors];
        __m256d norm[kVectors];
#pragma GCC unroll 4
        for (int v = 0; v < kVectors; ++v) {
            zr[v] = _mm256_load_pd(l.zr + 4 * v);
            zi[v] = _mm256_load_pd(l.zi + 4 * v);
            cr[v] = _mm256_load_pd(l.cr + 4 * v);
            ci[v] = _mm256_load_pd(l.ci + 4 * v);
            // re*re and im*im of z, reused by the next step exactly as computed.
            r2[v] = _mm256_mul_pd(zr[v], zr[v]);
            i2[v] = _mm256_mul_pd(zi[v], zi[v]);
        }
        unsigned escaped;
        do {
            __m256d out = _mm256_setzero_pd();
            unsigned bits = 0;
#pragma GCC unroll 4
            for (int v = 0; v < kVectors; ++v) {
                // z <- z^2 + c: im = 2*re*im + ci, re = re*re - im*im + cr.
                __m256d nextIm = _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(two, zr[v]), zi[v]), ci[v]);
                zr[v] = _mm256_add_pd(_mm256_sub_pd(r2[v], i2[v]), cr[v]);
                zi[v] = nextIm;
                r2[v] = _mm256_mul_pd(zr[v], zr[v]);
                i2[v] = _mm256_mul_pd(zi[v], zi[v]);
                norm[v] = _mm256_add_pd(r2[v], i2[v]);
                out = _mm256_cmp_pd(norm[v], bound, _CMP_GT_OQ);
                bits |= static_cast<unsigned>(_mm256_movemask_pd(out)) << (4 * v);
            }
            ++step;
            escaped = bits & active;
        } while (escaped == 0 && step != deadline);

#pragma GCC unroll 4
        for (int v = 0; v < kVectors; ++v) {
            _mm256_store_pd(l.zr + 4 * v, zr[v]);
            _mm256_store_pd(l.zi + 4 * v, zi[v]);
            _mm256_store_pd(l.norm + 4 * v, norm[v]);
        }
        for (unsigned a = active; a != 0; a &= a - 1) {
            const int lane = __builtin_ctz(a);
            const int taken = step - l.loadedAt[lane];
            int result;
            if (escaped & (1u << lane)) {
                result = start + taken - 1;  // the count before the escaping step
            } else if (taken == steps) {
                result = start + steps;      // reached the limit without escaping
            } else {
                continue;
            }
            counts[l.texel[lane]] = result;
            norms[l.texel[lane]] = l.norm[lane];
            loadLane(l, lane, next, n, step, fractal, re, im);
            if (next < n) {
                ++next;
            } else {
                active &= ~(1u << lane);
            }
        }
    }
}

}  // namespace mandelbrot

#endif
