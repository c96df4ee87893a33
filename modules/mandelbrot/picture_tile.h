// SPDX-License-Identifier: MIT
#pragma once
// One tile of the enhanced mosaic, computed into pixels of its own. The
// workers that compute it touch nothing else, so a tile the pointer stops can
// be left to them while the tour goes on, and the mosaic is written only once
// a tile is whole: no half-computed rows ever reach the screen.

#include <atomic>
#include <memory>
#include <vector>

#include "escape_kernel.h"
#include "tour_table.h"

namespace mandelbrot {

class PictureTile {
public:
    struct Setup {
        Fractal fractal;
        EscapeKernel kernel;
        int tint;
        int column, row;  // the tile's cell in the mosaic
        TourPoint view;   // centre and half-width of the whole mosaic in the plane
        bool findSlowest; // look for the slowest escape (the Julia tour's next point)
    };
    struct Slowest {
        double escape = -1, x = 0, y = 0;
    };

    // A tile `size` pixels on a side.
    explicit PictureTile(int size);
    int size() const { return size_; }

    // Sets up the next tile to compute into these pixels.
    void begin(const Setup& setup);
    // The tile is computed as parts(), each a few columns, in any order and
    // on any threads; a part looks at `stopped` after every column and
    // returns early once it is true.
    int parts() const { return parts_; }
    void computePart(int part, const std::atomic<bool>& stopped);

    // Once every part has run: copies the tile into its cell of a mosaic of
    // 16 x 16 such tiles, bottom row first.
    void copyInto(unsigned char* mosaic) const;
    // The slowest escape above zero, the first in the order the tile is
    // scanned (column by column) if several tie; escape -1 if none.
    Slowest slowest() const;

private:
    const int size_;
    const int columnsPerPart_;
    const int parts_;
    Setup setup_{};
    std::vector<double> rowIm_;               // the imaginary part of each pixel row
    std::unique_ptr<unsigned char[]> pixels_; // RGBA, row 0 (the bottom) first
    std::vector<Slowest> slowest_;            // by part
};

}  // namespace mandelbrot
