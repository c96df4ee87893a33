// SPDX-License-Identifier: MIT
#include "escape_kernel.h"

namespace mandelbrot {

// Iterates texels one at a time through escapeCount(), and below it picks the kernel to run. The
// choice is a plain global read on each activeEscapeKernel() call, so a change doesn't reach a
// function pointer fetched earlier.
void escapeRunScalar(Fractal fractal, const double* re, const double* im, int n, int* counts,
                     double* norms) {
    for (int i = 0; i < n; ++i) counts[i] = escapeCount(fractal, re[i], im[i], &norms[i]);
}

bool vectorKernelAvailable() {
#if defined(__x86_64__)
    // Being static, this queries the processor on the first call only.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

namespace {
KernelChoice gKernelChoice = KernelChoice::Automatic;
}

void chooseEscapeKernel(KernelChoice choice) { gKernelChoice = choice; }

EscapeKernel activeEscapeKernel() {
#if defined(__x86_64__)
    if (gKernelChoice != KernelChoice::Scalar && vectorKernelAvailable()) return escapeRunAvx2;
#endif
    return escapeRunScalar;
}

const char* activeEscapeKernelName() {
    return activeEscapeKernel() == escapeRunScalar ? "scalar" : "avx2";
}

}  // namespace mandelbrot
