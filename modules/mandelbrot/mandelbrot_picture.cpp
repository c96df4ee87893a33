// SPDX-License-Identifier: MIT
#include "mandelbrot_picture.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine_state.h"
#include "escape_kernel.h"
#include "lumora/aspect_projection.h"
#include "lumora/gl_driver.h"
#include "picture_tile.h"
#include "pointer_watch.h"
#include "tile_workers.h"
#include "tour_table.h"

namespace mandelbrot {
namespace {
// The engine's view: the mosaic of 16 x 16 cells spans -2.5 to 2.5 across.
constexpr ViewVolume kEngineVolume = {-2.5, 2.5, -1.875, 1.875, -1, 1};
constexpr double kCellUnits = 0.3125;
constexpr int kCells = 16;
// Tiles this small are quicker computed on the calling thread.
constexpr int kInlineTexels = 64 * 64;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Half the width of the Julia set's first view: the whole set in sight.
constexpr double kJuliaFirstHalfWidth = 1.6;
// The Julia tour's next point is looked for in these cells: the middle of
// the picture, whatever its shape.
constexpr int kMiddleFirst = 6, kMiddleLast = 9;
}  // namespace

Picture::~Picture() = default;

void Picture::restart(int width, int height) {
    width_ = width;
    height_ = height;
    const ViewVolume v = fitViewVolume(kEngineVolume, width, height, AspectFit::Cover);
    unitsWide_ = v.right - v.left;
    unitsHigh_ = v.top - v.bottom;
    const double pixelsPerUnit = width / unitsWide_;
    tilePixels_ = std::clamp(static_cast<int>(std::lround(kCellUnits * pixelsPerUnit)), 4, kMaxTextureSize);
    const std::size_t bytes = static_cast<std::size_t>(kCells * tilePixels_) * (kCells * tilePixels_) * 4;
    building_.assign(bytes, 0);
    shownPixels_.assign(bytes, 0);
    pending_.clear();
    pendingShown_.clear();
    buildInProgress_ = false;
    buildKey_ = -1;
    builtUpTo_ = 0;
    haveNextView_ = false;
    shown_ = previousShown_ = Shown{};
    sinceStep_ = 0;
    clearTextures_ = true;
    tourStarts_ = tourStarts;
}

void Picture::beginStep(double stepSeconds) {
    previousShown_ = shown_;
    sinceStep_ = 0;
    stepSeconds_ = stepSeconds > 0 ? stepSeconds : 0.01;
}

void Picture::engineFrameWithoutStep(double seconds) { sinceStep_ += seconds; }

bool Picture::buildTile(int mode, int tile) {
    // The engine set itself up again (a change of tile size): so does the mosaic.
    if (tourStarts != tourStarts_) restart(width_, height_);
    const int key = NOWPATTERN * kCells + mode;
    const Fractal fractal = currentFractal();
    if (!buildInProgress_ || key != buildKey_) {
        buildInProgress_ = true;
        buildKey_ = key;
        builtUpTo_ = kFirstTile;
        pending_.clear();
        // The Mandelbrot tour goes through the tour's views. The Julia tour
        // dives into the Julia set: it starts with the whole set in view and
        // each point is where the zoom before it arrived (the classic Julia
        // tour shows one view at every point, so its zooms end in a seam).
        if (fractal == Fractal::Mandelbrot) {
            view_ = tourPoint(NOWPATTERN, mode);
        } else {
            view_ = mode == 0 || !haveNextView_ ? TourPoint{0, 0, kJuliaFirstHalfWidth} : nextView_;
        }
        haveNextView_ = false;
        bestEscape_ = -1;
        best_ = {view_.x, view_.y};
    }
    const int size = tilePixels_;
    const int column = tile % kCells, row = tile / kCells;
    // A tile the pointer stopped may still have workers inside it: the next
    // tile gets pixels of its own.
    if (!tile_ || tile_->size() != size) tile_ = std::make_shared<PictureTile>(size);
    PictureTile& computing = *tile_;
    // The slowest escape in the middle of the picture lies nearest the set's
    // edge, where the Julia tour goes next.
    const bool middle = column >= kMiddleFirst && column <= kMiddleLast && row >= kMiddleFirst && row <= kMiddleLast;
    computing.begin({fractal, activeEscapeKernel(), fractal == Fractal::Mandelbrot ? currentTint() : 0, column, row,
                     view_, middle});
    PointerWatch watch;
    watch.start();
    if (size * size <= kInlineTexels) {
        const std::atomic<bool> never{false};
        for (int part = 0; part < computing.parts(); ++part) {
            computing.computePart(part, never);
            if (watch.movedIfDue()) return false;
        }
    } else {
        // The stop leaves the parts under way to the workers, who hold the
        // tile until they are out of it: the tour is not kept waiting.
        auto part = [held = tile_](int index, const std::atomic<bool>& stopped) { held->computePart(index, stopped); };
        if (!TileWorkers::shared().run(computing.parts(), part, [&] { return !watch.moved(); },
                                       [] { return PointerWatch::pollInterval(); }, TileWorkers::OnStop::LeaveParts)) {
            tile_.reset();
            return false;
        }
    }
    // A tile too quick for any poll still looks at the pointer once.
    if (watch.readsSinceStart() == 0 && watch.moved()) return false;
    computing.copyInto(building_.data());
    const PictureTile::Slowest slowest = computing.slowest();
    if (slowest.escape > bestEscape_) {
        bestEscape_ = slowest.escape;
        best_ = {slowest.x, slowest.y};
    }
    pending_.push_back(tile);
    builtUpTo_ = tile + 1;
    return true;
}

void Picture::finishBuild() {
    if (!buildInProgress_) return;
    buildInProgress_ = false;
    std::swap(building_, shownPixels_);
    std::swap(buildingTexture_, shownTexture_);
    pendingShown_ = std::move(pending_);
    pending_.clear();
    shown_ = previousShown_ = Shown{};
    // The Julia tour's next view: the zoom's factor, towards the point found.
    shownView_ = view_;
    nextView_ = {best_.x, best_.y, view_.r / (nextzoom > 0 ? nextzoom : 1)};
    haveNextView_ = true;
}

void Picture::showZoom(double zoom, double shiftx, double shifty) {
    const bool first = buildInProgress_;
    finishBuild();
    if (currentFractal() == Fractal::Julia) {
        // The engine's shift heads for the Mandelbrot tour's next point; the
        // Julia tour heads for its own, at the same pace.
        const double toView = 2.5 / shownView_.r;
        shiftx = -toView * (nextView_.x - shownView_.x) / 101 * count * zoom;
        shifty = -toView * (nextView_.y - shownView_.y) / 101 * count * zoom;
    }
    shown_ = {zoom, shiftx, shifty, shown_.brightness};
    if (first) previousShown_ = shown_;
}

void Picture::showFade(float transparent) {
    finishBuild();
    shown_.brightness *= 1 - transparent;
}

void Picture::ensureTextures() {
    if (generation_ != glDriverGeneration()) {
        textures_[0] = textures_[1] = 0;
        generation_ = glDriverGeneration();
    }
    const int edge = kCells * tilePixels_;
    if (!textures_[0]) {
        glGenTextures(2, textures_);
        clearTextures_ = true;
    }
    if (!clearTextures_) return;
    const std::vector<unsigned char> black(static_cast<std::size_t>(edge) * edge * 4, 0);
    for (unsigned texture : textures_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, edge, edge, 0, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    clearTextures_ = false;
}

void Picture::uploadPending() {
    const int size = tilePixels_, stride = kCells * size;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
    auto upload = [&](unsigned texture, const std::vector<unsigned char>& pixels, std::vector<int>& tiles) {
        if (tiles.empty()) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        for (int tile : tiles) {
            const int x = tile % kCells * size, y = tile / kCells * size;
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels.data() + (static_cast<std::size_t>(y) * stride + x) * 4);
        }
        tiles.clear();
    };
    upload(textures_[shownTexture_], shownPixels_, pendingShown_);
    upload(textures_[buildingTexture_], building_, pending_);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Picture::drawCells(unsigned texture, const Shown& shown, int firstColumn, int lastColumn, int firstRow,
                        int lastRow) const {
    if (lastColumn <= firstColumn || lastRow <= firstRow) return;
    auto at = [&](int cell, double shift) { return (2 * cell - kCells) * (kCellUnits / 2) * shown.zoom + shift; };
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(shown.brightness, shown.brightness, shown.brightness, 1);
    const auto u0 = static_cast<float>(firstColumn) / kCells, u1 = static_cast<float>(lastColumn) / kCells;
    const auto v0 = static_cast<float>(firstRow) / kCells, v1 = static_cast<float>(lastRow) / kCells;
    const auto x0 = static_cast<float>(at(firstColumn, shown.shiftx)), x1 = static_cast<float>(at(lastColumn, shown.shiftx));
    const auto y0 = static_cast<float>(at(firstRow, shown.shifty)), y1 = static_cast<float>(at(lastRow, shown.shifty));
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(x0, y0);
    glTexCoord2f(u1, v0);
    glVertex2f(x1, y0);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(u0, v1);
    glVertex2f(x0, y1);
    glEnd();
}

void Picture::draw(const DisplayFrame& frame) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (tilePixels_ <= 0) return;
    ensureTextures();
    uploadPending();
    loadOrtho(fitViewVolume(kEngineVolume, width_, height_, AspectFit::Cover));
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The zoom glides between the tour's steps.
    const double t = std::clamp((sinceStep_ + frame.phase * frame.interval) / stepSeconds_, 0.0, 1.0);
    const Shown shown{lerp(previousShown_.zoom, shown_.zoom, t), lerp(previousShown_.shiftx, shown_.shiftx, t),
                      lerp(previousShown_.shifty, shown_.shifty, t),
                      static_cast<float>(lerp(previousShown_.brightness, shown_.brightness, t))};
    const unsigned shownTexture = textures_[shownTexture_], building = textures_[buildingTexture_];
    if (!buildInProgress_) {
        drawCells(shownTexture, shown, 0, kCells, 0, kCells);
        return;
    }
    // The rows built so far lie over the last mosaic, which shows only above them.
    const int fullRows = builtUpTo_ / kCells;
    const double topOfBuilt = (2 * fullRows - kCells) * (kCellUnits / 2);
    const double pixelsPerUnit = height_ / unitsHigh_;
    const int scissorY = std::clamp(static_cast<int>(std::floor((topOfBuilt + unitsHigh_ / 2) * pixelsPerUnit)), 0, height_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, scissorY, width_, height_ - scissorY);
    drawCells(shownTexture, shown, 0, kCells, 0, kCells);
    glDisable(GL_SCISSOR_TEST);
    const Shown still;
    drawCells(building, still, 0, kCells, kFirstTile / kCells, fullRows);
    drawCells(building, still, 0, builtUpTo_ % kCells, fullRows, fullRows + 1);
}

void Picture::release() {
    if (textures_[0] && generation_ == glDriverGeneration()) glDeleteTextures(2, textures_);
    textures_[0] = textures_[1] = 0;
}

}  // namespace mandelbrot
