// SPDX-License-Identifier: MIT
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
// What a tour step shows. The classic look draws it into the picture; the
// enhanced look keeps it for its own drawing. Either way the tour moves on
// in the same steps.
class TourShow {
public:
    virtual ~TourShow() = default;
    // Builds tile `tile` of point `mode` of pattern NOWPATTERN and shows it;
    // false when it was abandoned because the pointer moved.
    virtual bool buildTile(int mode, int tile) = 0;
    // Shows the last finished mosaic magnified by `zoom` and shifted by
    // (shiftx, shifty) in the view's units.
    virtual void showZoom(double zoom, double shiftx, double shifty) = 0;
    // Darkens the picture by the factor 1 - transparent.
    virtual void showFade(float transparent) = 0;
};
// One tour step, shown by `show`.
void advanceTour(TourShow& show);
// One tour step of the classic look.
void doRedraw();

}  // namespace mandelbrot
