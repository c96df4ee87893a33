// SPDX-License-Identifier: MIT
#include "engine_state.h"

#include <cmath>
#include <limits>

namespace mandelbrot {

// Holds the start values of the shared engine state and turns float settings into integers.
// settingInt() does the conversion, and the fractal, tint and tile size lookups go through it.
float gSpeed = 100;
float gFractal = 0;
float gColor = 0;
float gResolution = 1;

int TEXTURE_SIZE = 64;
unsigned char texturebuff1[kMaxTextureSize * kMaxTextureSize * 4];
float gNOWCOLOR = 0;
int NOWPATTERN = 0;
int flgPreview = 0;

int SCENE = 0;
int COUNTCHANNEL = 0;
int LOOP = kFirstTile;
int CountWait = 0;
float gOLDCOLOR = 0;
// No pattern or point is -1, so the first frame always differs and gets logged.
int OLDPATTERN = -1;
int OLDCOUNTCHANNEL = -1;
GLuint mandelbrot_texture[520];
bool texturesAllocated = false;
int count = 0;
double zoom = 1.0;
double nextzoom = 1.0;
double px = 0;
double py = 0;
saverkit::point cam = {0, 0, 1}, camd = {0, 0, 0}, upv = {0, 1, -1};
int tourStarts = 0;

int settingInt(float value) {
    if (std::isnan(value)) return 0;
    // INT_MAX rounds up to 2^31 as a float, so >= is needed: a cast of 2^31 would overflow.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

Fractal currentFractal() { return settingInt(gFractal) == 1 ? Fractal::Julia : Fractal::Mandelbrot; }

int currentTint() { return settingInt(gNOWCOLOR); }

int textureSizeForResolution(float resolution) {
    int level = settingInt(resolution);
    if (level < 0) level = 0;
    if (level > 4) level = 4;
    // Level 1 gives 64; level 4 gives 512, the edge texturebuff1 is sized for.
    return 32 << level;
}

}  // namespace mandelbrot
