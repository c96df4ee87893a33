// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <vector>

// Batches of glowing shapes for the enhanced look. A module fills a batch
// with what it shows this frame and hands it to LookPipeline::drawSprites or
// drawLines, which projects every point with the GL matrices current at that
// moment and draws the whole batch in one call. Colours may exceed 1 in an
// HDR scene: overlapping glows add up and the tone mapping rolls them off.

enum class GlowBlend {
    Add,   // light adds to what is there (glows, sparks, stars)
    Over,  // covers what is behind it by its coverage (solid lines on a picture)
};

// Soft round points whose brightness falls off smoothly from the centre to
// nothing at their radius.
class GlowSprites {
public:
    struct Sprite {
        float x, y, z;
        float radius;  // in scene units, at the sprite's distance
        float r, g, b;
    };

    void clear() { sprites_.clear(); }
    void reserve(std::size_t count) { sprites_.reserve(count); }
    void add(float x, float y, float z, float radius, float r, float g, float b) {
        sprites_.push_back({x, y, z, radius, r, g, b});
    }
    // Sprites smaller than this many pixels in radius are drawn at this
    // radius and dimmer by the ratio of the areas, so a distant point keeps
    // its light instead of flickering between pixels. Default 1.5.
    void setMinimumPixelRadius(float pixels) { minimumPixelRadius_ = pixels; }
    void setBlend(GlowBlend blend) { blend_ = blend; }

    const std::vector<Sprite>& sprites() const { return sprites_; }
    float minimumPixelRadius() const { return minimumPixelRadius_; }
    GlowBlend blend() const { return blend_; }

private:
    std::vector<Sprite> sprites_;
    float minimumPixelRadius_ = 1.5f;
    GlowBlend blend_ = GlowBlend::Add;
    bool fadedEnds_ = true;
};

// Lines of a solid core whose edges fade out over a feather, measured in
// pixels of the picture, so they stay smooth at any angle and any size.
class FeatheredLines {
public:
    struct Point {
        float x, y, z;
        float r, g, b, a;  // a: the line's coverage (1 solid), also scales Add
    };

    void clear() {
        points_.clear();
        runs_.clear();
    }
    // One segment, faded at both ends.
    void add(const Point& from, const Point& to) {
        const std::size_t first = points_.size();
        points_.push_back(from);
        points_.push_back(to);
        runs_.push_back({first, 2, false});
    }
    // A connected line through the points (closed: back to the first). The
    // joints are not faded, so a strip shows no beads where segments meet.
    void addStrip(const std::vector<Point>& points, bool closed) {
        if (points.size() < 2) return;
        runs_.push_back({points_.size(), points.size(), closed});
        points_.insert(points_.end(), points.begin(), points.end());
    }
    // Core width and feather in pixels (defaults 1 and 1.5).
    void setWidth(float corePixels, float featherPixels) {
        coreWidth_ = corePixels;
        feather_ = featherPixels;
    }
    void setBlend(GlowBlend blend) { blend_ = blend; }
    // Whether the ends of open lines fade out over the feather past their end
    // points (the default). Lines that fade out along their own length, such
    // as streaks whose tail is transparent, need no such fade and cost a
    // third of the quads without it.
    void setFadedEnds(bool faded) { fadedEnds_ = faded; }

    struct Run {
        std::size_t first, count;
        bool closed;
    };
    const std::vector<Point>& points() const { return points_; }
    const std::vector<Run>& runs() const { return runs_; }
    float coreWidth() const { return coreWidth_; }
    float feather() const { return feather_; }
    GlowBlend blend() const { return blend_; }
    bool fadedEnds() const { return fadedEnds_; }

private:
    std::vector<Point> points_;
    std::vector<Run> runs_;
    float coreWidth_ = 1, feather_ = 1.5f;
    GlowBlend blend_ = GlowBlend::Add;
    bool fadedEnds_ = true;
};
