// SPDX-License-Identifier: MIT
#pragma once
// Escape-time kernels over a run of texels. Every kernel gives, texel by
// texel, exactly the count and |z|^2 of escapeCount(): the vector kernels only
// run several texels side by side.

#include "escape_time.h"

namespace mandelbrot {

// Iterates texels 0 .. n-1, texel i being the point (re[i], im[i]) as
// escapeCount() reads it; writes its count to counts[i] and |z|^2 to norms[i].
using EscapeKernel = void (*)(Fractal fractal, const double* re, const double* im, int n,
                              int* counts, double* norms);

void escapeRunScalar(Fractal fractal, const double* re, const double* im, int n, int* counts,
                     double* norms);
#if defined(__x86_64__)
// Twelve texels at a time in three AVX2 registers of four doubles; a lane that
// finishes takes the next texel at once. Only call when the processor has AVX2.
void escapeRunAvx2(Fractal fractal, const double* re, const double* im, int n, int* counts,
                   double* norms);
#endif

enum class KernelChoice { Automatic, Scalar, Vector };
// True when this processor can run the vector kernel.
bool vectorKernelAvailable();
// Automatic takes the vector kernel when the processor has it. Tests and
// benchmarks force one or the other; Vector falls back to scalar where unavailable.
void chooseEscapeKernel(KernelChoice choice);
EscapeKernel activeEscapeKernel();
const char* activeEscapeKernelName();

}  // namespace mandelbrot
