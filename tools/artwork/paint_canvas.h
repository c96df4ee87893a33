// SPDX-License-Identifier: MIT
#pragma once
// A floating-point canvas for pictures painted pixel by pixel: layers are
// blended back to front, and a solid object (a coral, a boulder) is built
// from rounded parts that hide one another by their depth, so its branches
// meet in smooth joints instead of lying flat on top of each other.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

namespace lumora_art {

struct Colour {
    double r = 0, g = 0, b = 0;
};
inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour operator*(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Colour operator*(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Colour mixColour(Colour a, Colour b, double t) { return a + (b + a * -1.0) * t; }

inline double clampUnit(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline double smoothUnit(double v) {
    v = clampUnit(v);
    return v * v * (3 - 2 * v);
}

// Where a pixel lies on a rounded part: its surface normal as the viewer
// sees it (x right, y up, z towards the viewer), how far along the part it
// is (0 at its start, 1 at its end) and how much of the pixel it covers.
struct PartHit {
    double nx, ny, nz;
    double along;
    double coverage;
};

class PaintCanvas {
public:
    PaintCanvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height),
          depth_(pixels_.size(), 0.0), owner_(pixels_.size(), -1) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels_[index(x, y)] = c; }
    void blend(int x, int y, Colour c, double alpha) {
        Colour& p = pixels_[index(x, y)];
        p = mixColour(p, c, clampUnit(alpha));
    }

    // Starts a new solid object: its parts hide one another, not what was
    // painted before it.
    void beginSolid() { ++solid_; }
    // A pixel of the current solid at `depth` (larger is nearer): painted
    // unless a nearer part of the same solid already covers it fully.
    void solidPixel(int x, int y, double depth, Colour c, double coverage) {
        const size_t i = index(x, y);
        if (owner_[i] == solid_ && depth_[i] >= depth) {
            // Behind a part already there: only its uncovered fringe shows.
            return;
        }
        owner_[i] = solid_;
        depth_[i] = depth;
        Colour& p = pixels_[i];
        p = mixColour(p, c, clampUnit(coverage));
    }

    // Visits the pixels a tapered rounded part covers: a capsule from
    // (x0, y0) with radius r0 to (x1, y1) with radius r1, in pixels with y
    // growing downward. `visit(x, y, hit)` is called once per covered pixel.
    template <typename Visit>
    void forCapsule(double x0, double y0, double r0, double x1, double y1, double r1, Visit visit) const {
        const double rMax = std::max(r0, r1) + 1.0;
        const int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - rMax)));
        const int right = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(x0, x1) + rMax)));
        const int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - rMax)));
        const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(y0, y1) + rMax)));
        const double dx = x1 - x0, dy = y1 - y0;
        const double length2 = std::max(dx * dx + dy * dy, 1e-9);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5 - x0, py = y + 0.5 - y0;
                const double t = clampUnit((px * dx + py * dy) / length2);
                const double r = r0 + (r1 - r0) * t;
                const double ox = px - dx * t, oy = py - dy * t;
                const double dist = std::sqrt(ox * ox + oy * oy);
                // Parts thinner than a pixel still show, fainter.
                const double shown = std::max(r, 0.5);
                const double coverage = clampUnit(shown - dist + 0.5) * std::min(1.0, 2.0 * r);
                if (coverage <= 0) continue;
                const double sx = ox / shown, sy = -oy / shown;
                const double side2 = std::min(1.0, sx * sx + sy * sy);
                visit(x, y, PartHit{sx, sy, std::sqrt(1.0 - side2), t, coverage});
            }
        }
    }

    // Copies the canvas, opaque, into the top left of an ARGB32 surface,
    // with a faint fixed dither so gentle gradients do not band.
    void copyTo(cairo_surface_t* surface) const {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const int rows = std::min(height_, cairo_image_surface_get_height(surface));
        const int columns = std::min(width_, cairo_image_surface_get_width(surface));
        for (int y = 0; y < rows; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
            for (int x = 0; x < columns; ++x) {
                const Colour c = at(x, y);
                uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u;
                h ^= h >> 13;
                h *= 0x5BD1E995u;
                h ^= h >> 15;
                const double dither = ((h & 0xFFFF) / 65535.0 - 0.5);
                auto channel = [dither](double v) {
                    return static_cast<uint32_t>(std::clamp(v * 255.0 + dither + 0.5, 0.0, 255.0));
                };
                row[x] = 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
            }
        }
        cairo_surface_mark_dirty(surface);
    }

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_, height_;
    std::vector<Colour> pixels_;
    std::vector<double> depth_;
    std::vector<int> owner_;
    int solid_ = 0;
};

}  // namespace lumora_art
