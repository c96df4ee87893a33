#include "tile.h"

#include <GL/gl.h>

#include <algorithm>

#include "colour.h"
#include "engine_state.h"
#include "escape_kernel.h"
#include "pointer_watch.h"
#include "tour_table.h"

namespace mandelbrot {

namespace {
// Texels handed to the kernel at once: whole columns, in the order the tile is
// scanned (column by column, bottom to top within a column).
constexpr int kRunTexels = kMaxTextureSize;

double gColumnRe[kMaxTextureSize];
double gRowIm[kMaxTextureSize];
double gRunRe[kRunTexels];
double gRunIm[kRunTexels];
int gRunCounts[kRunTexels];
double gRunNorms[kRunTexels];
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
    PointerWatch watch;
    watch.start();
    for (int first = 0; first < size; first += columnsPerRun) {
        const int last = std::min(size, first + columnsPerRun);
        int n = 0;
        for (int j = first; j < last; ++j) {
            for (int k = 0; k < size; ++k, ++n) {
                gRunRe[n] = gColumnRe[j];
                gRunIm[n] = gRowIm[k];
            }
        }
        kernel(fractal, gRunRe, gRunIm, n, gRunCounts, gRunNorms);

        long work = static_cast<long>(n) * PointerWatch::kWorkPerTexel;
        int t = 0;
        for (int j = first; j < last; ++j) {
            for (int k = 0; k < size; ++k, ++t) {
                double v = smoothedValue(fractal, gRunCounts[t], gRunNorms[t]);
                colourTexel(v, tint, texturebuff + (static_cast<long>(k) * size + j) * 4);
                work += gRunCounts[t];
            }
        }
        if (watch.movedAfter(work)) return false;
    }
    // A small tile can be done before the first timed read: the pointer is
    // still compared once before the tile is kept.
    return !watch.movedByEnd();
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
