// SPDX-License-Identifier: MIT
#include "tile.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>

#include "colour.h"
#include "engine_state.h"
#include "escape_kernel.h"
#include "pointer_watch.h"
#include "tile_workers.h"
#include "tour_table.h"

namespace mandelbrot {

namespace {
// Texels handed to the kernel at once: whole columns, in the order the tile is
// scanned (column by column, bottom to top within a column). A run is also
// the part of the tile one worker computes at a time.
constexpr int kRunTexels = kMaxTextureSize;

// Tiles this small take a fraction of a millisecond: handing them to the
// workers would cost more than it saves.
constexpr int kInlineTexels = 64 * 64;

double gColumnRe[kMaxTextureSize];
double gRowIm[kMaxTextureSize];

// Computes the columns first .. last - 1 of the tile into texturebuff.
void computeColumns(Fractal fractal, EscapeKernel kernel, int tint, int size, int first, int last,
                    unsigned char* texturebuff) {
    double re[kRunTexels] = {}, im[kRunTexels] = {}, norms[kRunTexels];
    int counts[kRunTexels];
    int n = 0;
    for (int j = first; j < last; ++j) {
        for (int k = 0; k < size; ++k, ++n) {
            re[n] = gColumnRe[j];
            im[n] = gRowIm[k];
        }
    }
    kernel(fractal, re, im, n, counts, norms);
    int t = 0;
    for (int j = first; j < last; ++j) {
        for (int k = 0; k < size; ++k, ++t) {
            double v = smoothedValue(fractal, counts[t], norms[t]);
            colourTexel(v, tint, texturebuff + (static_cast<long>(k) * size + j) * 4);
        }
    }
}
}  // namespace

bool computeTile(unsigned char* texturebuff, int number, int mode) {
    const int size = TEXTURE_SIZE;
    const int half = size / 2;
    const Fractal fractal = currentFractal();
    double offsetx = 0, offsety = 0, scale = 1;
    int tint = 0;
    if (fractal == Fractal::Mandelbrot) {
        const TourPoint p = tourPoint(NOWPATTERN, mode);
        offsetx = p.x;
        offsety = p.y;
        scale = 16 / p.r;
        tint = currentTint();
    }
    // A column shares its real part and a row its imaginary part.
    for (int j = 0; j < size; ++j) gColumnRe[j] = planeCoordinate(j - half, half, scale, offsetx, number % 16);
    for (int k = 0; k < size; ++k) gRowIm[k] = planeCoordinate(k - half, half, scale, offsety, number / 16);

    const EscapeKernel kernel = activeEscapeKernel();
    const int columnsPerRun = std::max(1, kRunTexels / size);
    const int runs = (size + columnsPerRun - 1) / columnsPerRun;
    auto computeRun = [&](int run, const std::atomic<bool>& /*stopped: a run is short*/) {
        const int first = run * columnsPerRun;
        computeColumns(fractal, kernel, tint, size, first, std::min(size, first + columnsPerRun), texturebuff);
    };
    PointerWatch watch;
    watch.start();
    bool complete = true;
    if (size * size <= kInlineTexels) {
        const std::atomic<bool> never{false};
        for (int run = 0; run < runs; ++run) computeRun(run, never);
    } else {
        // The runs write into the caller's buffer: a stop waits for those under way.
        complete = TileWorkers::shared().run(runs, computeRun, [&] { return !watch.moved(); },
                                             [] { return PointerWatch::pollInterval(); },
                                             TileWorkers::OnStop::WaitForParts);
    }
    // A tile too quick for any poll still looks at the pointer once.
    return complete && !(watch.readsSinceStart() == 0 && watch.moved());
}

bool makeMandelbrot(unsigned char* texturebuff, int number, int mode) {
    if (!computeTile(texturebuff, number, mode)) return false;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texturebuff);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A tile edge drawn at texture coordinate 1.0 would wrap to the opposite
    // edge's texels with the default repeat: a one-pixel seam of the wrong
    // colour at many window widths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

}  // namespace mandelbrot
