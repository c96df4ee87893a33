// SPDX-License-Identifier: MIT
#pragma once
// Imaging one tile of the mosaic: every texel's escape time, coloured, then
// uploaded as a texture.

namespace mandelbrot {

// Computes tile `number` (0-255: column number mod 16, row number div 16,
// rows bottom to top) of point `mode` (0-9) of pattern NOWPATTERN into
// `texturebuff` as TEXTURE_SIZE x TEXTURE_SIZE RGBA texels, row 0 (the tile's
// bottom) first. Returns false, part-way, when the pointer moved.
bool computeTile(unsigned char* texturebuff, int number, int mode);

// computeTile, then uploads the tile into the texture bound to GL_TEXTURE_2D.
// Returns false (uploading nothing) when the tile was abandoned.
bool makeMandelbrot(unsigned char* texturebuff, int number, int mode);

}  // namespace mandelbrot
