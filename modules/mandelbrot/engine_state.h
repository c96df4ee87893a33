// SPDX-License-Identifier: MIT
#pragma once
// The module-level state of the Mandelbrot engine: the settings, the tile
// being imaged and the tour in progress. Every instance of the module in one
// process shares it, as it shares the engine.

#include <GL/gl.h>

#include "escape_time.h"
#include "saverkit/point.h"

namespace mandelbrot {

// Settings (preference module "Mandelbrot"), single-precision like the store.
extern float gSpeed;       // 0-100: the tour advances every (101 - Speed)-th frame
extern float gFractal;     // 0 Mandelbrot set, 1 Julia set
extern float gColor;       // 0 natural, 1 red, 2 green, 3 blue, 4 a random tint per pattern
extern float gResolution;  // tile size 32 << Resolution

// Imaging.
constexpr int kMaxTextureSize = 512;
extern int TEXTURE_SIZE;   // tile edge in texels: 32, 64, 128, 256 or 512
extern unsigned char texturebuff1[kMaxTextureSize * kMaxTextureSize * 4];
extern float gNOWCOLOR;    // tint of the pattern in progress (0 none, 1 red, 2 green, 3 blue)
extern int NOWPATTERN;     // pattern in progress, 0-29
extern int flgPreview;     // the view is narrower than 320 points

// The tour.
// Rows 1 to 14 of the mosaic are built: the visible rows 2 to 13 and a row of
// margin either side that the drift of a zoom can bring into view.
constexpr int kFirstTile = 16;
constexpr int kLastTile = 239;
constexpr int kZoomSteps = 100;  // a zoom or fade runs count 0 .. kZoomSteps + 1
constexpr int kTextureNames = 512;
extern int SCENE;          // 0 building a mosaic, 1 zooming or fading
extern int COUNTCHANNEL;   // point of the pattern, 0-9; 10 while fading
extern int LOOP;           // next tile to build, 16-239
extern int CountWait;      // frames since the tour last advanced
extern float gOLDCOLOR;    // tint of the previous pattern
extern int OLDPATTERN;     // pattern and point last written to the log
extern int OLDCOUNTCHANNEL;
extern GLuint mandelbrot_texture[520];
extern bool texturesAllocated;
// The zoom in progress (kept between tour steps).
extern int count;
extern double zoom;
extern double nextzoom;
extern double px;
extern double py;
extern saverkit::point cam, camd, upv;
// How often the tour was set up (Init) since the module loaded.
extern int tourStarts;

// A setting as a whole number: truncated toward zero; NaN reads as 0 and
// values beyond the int range saturate.
int settingInt(float value);
// The Fractal setting; values other than 0 and 1 show the Mandelbrot set.
Fractal currentFractal();
// The tint in force, 0-3 (other values tint nothing).
int currentTint();
// Tile size for a Resolution setting, clamped into 0-4.
int textureSizeForResolution(float resolution);

}  // namespace mandelbrot
