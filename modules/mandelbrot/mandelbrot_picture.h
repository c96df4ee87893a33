// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "draw.h"
#include "escape_time.h"
#include "tour_table.h"
#include "lumora/display_frame.h"

namespace mandelbrot {

class PictureTile;

// The enhanced picture of the tour. Each tile the tour builds is computed at
// the picture's own resolution, with the continuous escape time on the smooth
// palette, by the kernel on every core, into a mosaic as large as the
// picture; the tour's zooms magnify the finished mosaic smoothly, true to
// the picture's shape. The tour itself (which tile when, the zooms and fades)
// is the engine's, step for step.
class Picture : public TourShow {
public:
    ~Picture() override;
    // After the engine's set-up, for a picture of this size.
    void restart(int width, int height);
    // Before a tour step that comes stepSeconds after the last one: the zoom
    // shown glides from the last step's to this one's over that time.
    void beginStep(double stepSeconds);
    // An engine frame that did not step the tour.
    void engineFrameWithoutStep(double seconds);
    void draw(const DisplayFrame& frame);
    // Frees the textures; the context that made them must be current.
    void release();

    bool buildTile(int mode, int tile) override;
    void showZoom(double zoom, double shiftx, double shifty) override;
    void showFade(float transparent) override;

private:
    struct Shown {
        double zoom = 1, shiftx = 0, shifty = 0;
        float brightness = 1;
    };
    // The build in progress is finished: it becomes the mosaic shown.
    void finishBuild();
    void ensureTextures();
    void uploadPending();
    // The cells from firstColumn to lastColumn - 1 and firstRow to lastRow - 1 of a mosaic.
    void drawCells(unsigned texture, const Shown& shown, int firstColumn, int lastColumn, int firstRow,
                   int lastRow) const;

    int width_ = 0, height_ = 0;
    int tilePixels_ = 0;   // a tile's edge in the picture's pixels
    double unitsWide_ = 5, unitsHigh_ = 3.75;  // the view volume fitted to the picture
    std::vector<unsigned char> building_;      // the mosaic being built, bottom row first
    std::vector<unsigned char> shownPixels_;   // the last one finished
    std::vector<int> pending_, pendingShown_;  // their tiles not yet uploaded
    std::shared_ptr<PictureTile> tile_;        // the tile under computation, shared with its workers
    unsigned textures_[2] = {0, 0};
    unsigned long generation_ = 0;
    int buildingTexture_ = 1, shownTexture_ = 0;
    bool buildInProgress_ = false;
    int buildKey_ = -1;    // pattern * 16 + point of the build in progress
    int builtUpTo_ = 0;    // tiles before this one are built
    int tourStarts_ = -1;  // the engine's count of set-ups the mosaic belongs to
    Shown shown_, previousShown_;
    TourPoint view_{0, 0, 1}, shownView_{0, 0, 1}, nextView_{0, 0, 1};  // centre and half-width in the plane
    bool haveNextView_ = false;
    double bestEscape_ = -1;
    struct {
        double x, y;
    } best_{0, 0};
    double stepSeconds_ = 0.01, sinceStep_ = 0;
    bool clearTextures_ = true;
};

}  // namespace mandelbrot
