#pragma once
// The zoom tour: builds each point's mosaic tile by tile, zooms the finished
// mosaic towards the next point, fades out after a pattern's last point and
// starts another pattern.

namespace mandelbrot {

// Starts (or restarts) the tour on a cleared screen with a new random pattern.
void Init();
// Releases the tiles' texture names.
void End();
void setProjection();
void resize(int width, int height);

// Computes tile i of point `mode` and draws it; false when the tile was
// abandoned because the pointer moved.
bool makeAndDrawPolygon(int mode, double offsetx, double offsety, double zoom, double px, double py, int i);
// Draws all 256 tiles, computing each first when fRedraw is true.
void drawPolygon(int mode, bool fRedraw, double offsetx, double offsety, double zoom, double px, double py);
// Darkens the whole picture by the factor 1 - transparent.
void fadeOut(float transparent);
// One tour step.
void doRedraw();

}  // namespace mandelbrot
