// SPDX-License-Identifier: MIT
// The AVX2 escape-time kernel. Only this function is compiled for AVX2 (by a
// target attribute, so nothing shared with other files is built for it); the
// dispatcher calls it only on a processor that has AVX2.
//
// The arithmetic is escapeCount()'s, operation for operation, in IEEE double
// precision without fused multiply-adds, so each lane gives the same bits.
#if defined(__x86_64__)

#include <immintrin.h>

#include <climits>
#include <cstdint>

#include "escape_kernel.h"

namespace mandelbrot {

namespace {

constexpr int kVectors = 3;  // three independent chains hide the latency of each step
constexpr int kLanes = 4 * kVectors;

// The lanes' texels and starting values. The running values live in
// registers; a lane that finishes takes a new texel by a blend. A lane's count
// is not kept per step: it follows from the step at which it was loaded.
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
    // Lane masks for blending new texels into a vector, by the four lanes' bits.
    alignas(32) static const int64_t kMasks[16][4] = {
        {0, 0, 0, 0},   {-1, 0, 0, 0},   {0, -1, 0, 0},   {-1, -1, 0, 0},   {0, 0, -1, 0},   {-1, 0, -1, 0},
        {0, -1, -1, 0}, {-1, -1, -1, 0}, {0, 0, 0, -1},   {-1, 0, 0, -1},   {0, -1, 0, -1},  {-1, -1, 0, -1},
        {0, 0, -1, -1}, {-1, 0, -1, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1},
    };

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
        norm[v] = _mm256_setzero_pd();
    }

    while (active != 0) {
        int deadline = INT_MAX;  // the step at which the earliest lane reaches the limit
        for (unsigned a = active; a != 0; a &= a - 1) {
            const int lane = __builtin_ctz(a);
            if (l.loadedAt[lane] + steps < deadline) deadline = l.loadedAt[lane] + steps;
        }
        unsigned escaped;
        do {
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
                bits |= static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(norm[v], bound, _CMP_GT_OQ)))
                        << (4 * v);
            }
            ++step;
            escaped = bits & active;
        } while (escaped == 0 && step != deadline);

        // The lanes that stopped: escaped, or (at the deadline) reached the limit.
        unsigned finished = escaped;
        if (step == deadline) {
            for (unsigned a = active; a != 0; a &= a - 1) {
                const int lane = __builtin_ctz(a);
                if (step - l.loadedAt[lane] == steps) finished |= 1u << lane;
            }
        }
#pragma GCC unroll 4
        for (int v = 0; v < kVectors; ++v) _mm256_store_pd(l.norm + 4 * v, norm[v]);
        for (unsigned f = finished; f != 0; f &= f - 1) {
            const int lane = __builtin_ctz(f);
            // An escaped lane's count is the one before its escaping step.
            counts[l.texel[lane]] = escaped & (1u << lane) ? start + (step - l.loadedAt[lane]) - 1 : start + steps;
            norms[l.texel[lane]] = l.norm[lane];
            loadLane(l, lane, next, n, step, fractal, re, im);
            if (next < n) {
                ++next;
            } else {
                active &= ~(1u << lane);
            }
        }
        // Blend the new texels into their lanes; the other lanes run on untouched.
#pragma GCC unroll 4
        for (int v = 0; v < kVectors; ++v) {
            const unsigned lanes = (finished >> (4 * v)) & 15u;
            if (lanes == 0) continue;
            const __m256d mask = _mm256_load_pd(reinterpret_cast<const double*>(kMasks[lanes]));
            zr[v] = _mm256_blendv_pd(zr[v], _mm256_load_pd(l.zr + 4 * v), mask);
            zi[v] = _mm256_blendv_pd(zi[v], _mm256_load_pd(l.zi + 4 * v), mask);
            cr[v] = _mm256_blendv_pd(cr[v], _mm256_load_pd(l.cr + 4 * v), mask);
            ci[v] = _mm256_blendv_pd(ci[v], _mm256_load_pd(l.ci + 4 * v), mask);
            r2[v] = _mm256_mul_pd(zr[v], zr[v]);
            i2[v] = _mm256_mul_pd(zi[v], zi[v]);
        }
    }
}

}  // namespace mandelbrot

#endif
