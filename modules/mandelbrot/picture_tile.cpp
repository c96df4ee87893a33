// SPDX-License-Identifier: MIT
#include "picture_tile.h"

#include <algorithm>
#include <cstring>

#include "engine_state.h"
#include "smooth_palette.h"

namespace mandelbrot {

namespace {
// Computes one square tile of a 16 x 16 mosaic into its own buffer, then copies it into place.
// begin() fixes the view and the row coordinates, computePart() fills separate column ranges, and
// copyInto() and slowest() read the results once the parts have ended. The parts need no lock
// because they share only data that begin() wrote.
constexpr int kCells = 16;
}

// A part is about kMaxTextureSize pixels, so claiming one costs nothing
// beside computing it.
PictureTile::PictureTile(int size)
    : size_(size),
      columnsPerPart_(std::max(1, kMaxTextureSize / size)),
      parts_((size + columnsPerPart_ - 1) / columnsPerPart_),
      rowIm_(static_cast<std::size_t>(size)),
      pixels_(std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(size) * size * 4)),
      slowest_(static_cast<std::size_t>(parts_)) {}

// The plane coordinate of pixel `at` (0 .. size - 1) of a tile in `cell`,
// the pixel's centre, along one axis of a view centred on `centre`.
static double pixelCentre(double centre, int cell, int at, int size, double halfCell) {
    // Cell centres lie at odd multiples of halfCell, from -15 to 15. With size 4, cell 8 and pixel
    // 0 this gives 1 - 0.75 = 0.25 halfCell past the centre.
    return centre + (2 * cell - 15 + (2 * (at + 0.5) / size - 1)) * halfCell;
}

// Must not run while a worker is still in computePart(), which reads what is replaced here.
void PictureTile::begin(const Setup& setup) {
    setup_ = setup;
    const double halfCell = setup.view.r / kCells;
    for (int b = 0; b < size_; ++b) rowIm_[b] = pixelCentre(setup.view.y, setup.row, b, size_, halfCell);
    std::fill(slowest_.begin(), slowest_.end(), Slowest{});
}

// Needs size_ <= kMaxTextureSize, the length of the stack buffers. A stopped part leaves its
// remaining columns unwritten and its slowest_ entry at -1.
void PictureTile::computePart(int part, const std::atomic<bool>& stopped) {
    double re[kMaxTextureSize], norms[kMaxTextureSize];
    int counts[kMaxTextureSize];
    const double halfCell = setup_.view.r / kCells;
    const int first = part * columnsPerPart_, last = std::min(size_, first + columnsPerPart_);
    Slowest best;
    for (int a = first; a < last; ++a) {
        if (stopped.load(std::memory_order_relaxed)) return;
        const double x = pixelCentre(setup_.view.x, setup_.column, a, size_, halfCell);
        std::fill(re, re + size_, x);
        setup_.kernel(setup_.fractal, re, rowIm_.data(), size_, counts, norms);
        for (int b = 0; b < size_; ++b) {
            const double escape = continuousEscape(setup_.fractal, counts[b], norms[b]);
            paletteTexel(escape, setup_.tint, pixels_.get() + (static_cast<std::size_t>(b) * size_ + a) * 4);
            if (escape > best.escape) best = {escape, x, rowIm_[b]};
        }
    }
    // An escape of exactly 0 is dropped here, so the entry keeps its -1.
    if (setup_.findSlowest && best.escape > 0) slowest_[part] = best;
}

void PictureTile::copyInto(unsigned char* mosaic) const {
    const std::size_t stride = static_cast<std::size_t>(kCells) * size_ * 4, row = static_cast<std::size_t>(size_) * 4;
    // With size 2, column 3 and row 1, stride is 128 and the cell starts at byte 256 + 24 = 280.
    unsigned char* cell = mosaic + static_cast<std::size_t>(setup_.row) * size_ * stride + setup_.column * row;
    for (int b = 0; b < size_; ++b) std::memcpy(cell + b * stride, pixels_.get() + b * row, row);
}

PictureTile::Slowest PictureTile::slowest() const {
    Slowest best;
    // Parts are in column order, so the strict comparison keeps the leftmost of equal escapes.
    for (const Slowest& s : slowest_)
        if (s.escape > best.escape) best = s;
    return best;
}

}  // namespace mandelbrot
