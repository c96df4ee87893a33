// SPDX-License-Identifier: MIT
// The starry night's 1-bit window and light pictures: any bytes either decode
// to a picture whose every pixel can be read, or are refused.
#include <cstdint>
#include <vector>

#include "skyline_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    auto rep = starrynight::bitmapFromImageData(bytes);
    if (!rep) return 0;
    // Inside and around the picture (pixels outside it read as neither): every
    // pixel of a small one, a sparse grid and the edges of a large one.
    const int stepX = rep->width > 1024 ? rep->width / 256 : 1;
    const int stepY = rep->height > 1024 ? rep->height / 256 : 1;
    for (int y = -1; y <= rep->height; y += (y < 0 || y + stepY > rep->height) ? 1 : stepY)
        for (int x = -1; x <= rep->width; x += (x < 0 || x + stepX > rep->width) ? 1 : stepX)
            starrynight::GetPixelLevel1bit(*rep, x, y);
    return 0;
}
