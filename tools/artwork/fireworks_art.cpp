// The fireworks harbour: the water surface, the skyline across the water and
// its reflection. The skyline quad shows its texture from t = 0.218 up, so
// everything below that line (the bottom 21.8 %) is never seen.

#include <cmath>
#include <vector>

#include "artwork.h"

namespace lumora_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The skyline is drawn in the units of the quad it is shown on (3.6 wide, and
// 1.9 high above the waterline, which sits at 21.8 % of the texture height),
// so that what is round here is round on screen.
constexpr double kSceneWidth = 3.6;
constexpr double kWaterline = 0.218 * (1.9 / 0.782);
constexpr double kSceneHeight = 1.9 / 0.782;

struct Colour {
    double r, g, b, a;
};

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Lights are brighter in the reflection, whose quad is drawn very dim.
struct SkylineStyle {
    bool reflection;
    double buildingAlpha;
    double lightGain;
};

Colour windowLight(ArtRandom& rng, double gain) {
    const double warm = rng.uniform(0, 1);
    Colour c = warm < 0.7 ? Colour{1.0, 0.86, 0.55, 1} : warm < 0.9 ? Colour{1.0, 0.97, 0.85, 1} : Colour{0.75, 0.9, 1.0, 1};
    const double level = rng.uniform(0.65, 1.0) * gain;
    return {std::min(1.0, c.r * level), std::min(1.0, c.g * level), std::min(1.0, c.b * level), 1};
}

// A grid of windows over a facade; each lit with probability lit.
void windows(cairo_t* cr, ArtRandom& rng, const SkylineStyle& style, double x, double y, double w, double h,
             double pitchX, double pitchY, double lit) {
    const int cols = std::max(1, static_cast<int>(w / pitchX));
    const int rows = std::max(1, static_cast<int>(h / pitchY));
    const double offsetX = x + (w - cols * pitchX) / 2;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const bool on = rng.chance(lit);
            const Colour c = windowLight(rng, style.lightGain);
            if (!on) continue;
            setColour(cr, c);
            cairo_rectangle(cr, offsetX + i * pitchX + pitchX * 0.2, y + j * pitchY + pitchY * 0.25, pitchX * 0.6,
                            pitchY * 0.5);
            cairo_fill(cr);
        }
    }
}

void warningLight(cairo_t* cr, const SkylineStyle& style, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.03);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.25, 0.15, std::min(1.0, 0.9 * style.lightGain));
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.1, 0.05, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, 0.03, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void tower(cairo_t* cr, ArtRandom& rng, const SkylineStyle& style, double x, double w, double h, Colour body,
           double lit) {
    setColour(cr, {body.r, body.g, body.b, style.buildingAlpha});
    cairo_rectangle(cr, x, 0, w, kWaterline + h);
    cairo_fill(cr);
    // A lighter edge on the side the city glow comes from.
    setColour(cr, {body.r * 1.6, body.g * 1.6, body.b * 1.6, style.buildingAlpha});
    cairo_rectangle(cr, x, kWaterline, w * 0.08, h);
    cairo_fill(cr);
    windows(cr, rng, style, x + w * 0.08, kWaterline + 0.03, w * 0.88, h - 0.06, 0.028, 0.024, lit);
}

void distantCity(cairo_t* cr, ArtRandom& rng, const SkylineStyle& style) {
    for (double x = -0.05; x < kSceneWidth;) {
        const double w = rng.uniform(0.05, 0.16);
        const double h = rng.uniform(0.06, 0.32);
        setColour(cr, {0.09, 0.10, 0.15, style.buildingAlpha});
        cairo_rectangle(cr, x, 0, w, kWaterline + h);
        cairo_fill(cr);
        windows(cr, rng, style, x, kWaterline + 0.02, w, h - 0.03, 0.022, 0.02, 0.16);
        x += w * rng.uniform(0.7, 1.1);
    }
}

// The tall landmark: three stepped sections, a crown, lights on top.
void landmarkTower(cairo_t* cr, ArtRandom& rng, const SkylineStyle& style) {
    const double x = 2.5, w = 0.24;
    const Colour body{0.14, 0.14, 0.19, 1};
    tower(cr, rng, style, x, w, 1.1, body, 0.45);
    tower(cr, rng, style, x + 0.025, w - 0.05, 1.32, body, 0.4);
    tower(cr, rng, style, x + 0.05, w - 0.1, 1.45, body, 0.35);
    setColour(cr, {0.7, 0.75, 0.9, std::min(1.0, 0.8 * style.lightGain)});
    cairo_rectangle(cr, x + 0.05, kWaterline + 1.45, w - 0.1, 0.012);
    cairo_fill(cr);
    warningLight(cr, style, x + 0.06, kWaterline + 1.47);
    warningLight(cr, style, x + w - 0.06, kWaterline + 1.47);
}

// A hotel whose facade curves like a sail.
void sailHotel(cairo_t* cr, ArtRandom& rng, const SkylineStyle& style) {
    const double x0 = 0.62, x1 = 1.0, top = kWaterline + 0.78;
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0, top);
    cairo_curve_to(cr, x0 + 0.25, top - 0.05, x1, top - 0.35, x1, 0);
    cairo_close_path(cr);
    setColour(cr, {0.15, 0.16, 0.21, style.buildingAlpha});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (double y = kWaterline + 0.03; y < top; y += 0.026) {
        for (double x = x0 + 0.01; x < x1; x += 0.03) {
            if (!rng.chance(0.5)) continue;
            setColour(cr, windowLight(rng, style.lightGain));
            cairo_rectangle(cr, x, y, 0.02, 0.012);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    warningLight(cr, style, x0 + 0.02, top + 0.01);
}

// The big wheel: A-frame legs, rim, spokes, gondolas and a ring of coloured bulbs.
void bigWheel(cairo_t* cr, const SkylineStyle& style) {
    const double cx = 1.55, radius = 0.38, cy = kWaterline + 0.07 + radius;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double legBase = -(radius + 0.07);
    setColour(cr, {0.2, 0.22, 0.28, style.buildingAlpha});
    cairo_set_line_width(cr, 0.016);
    cairo_move_to(cr, -0.16, legBase);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 0.16, legBase);
    cairo_stroke(cr);

    cairo_set_line_width(cr, 0.004);
    setColour(cr, {0.55, 0.65, 0.8, std::min(1.0, 0.55 * style.lightGain) * style.buildingAlpha});
    for (int i = 0; i < 30; ++i) {
        const double a = 2 * kPi * i / 30;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, radius * std::cos(a), radius * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.01);
    setColour(cr, {0.7, 0.8, 1.0, std::min(1.0, 0.8 * style.lightGain)});
    cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, radius * 0.93, 0, 2 * kPi);
    cairo_stroke(cr);

    const Colour bulbs[] = {{1, 0.3, 0.3, 1}, {1, 0.9, 0.3, 1}, {0.3, 1, 0.5, 1}, {0.4, 0.7, 1, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 60; ++i) {
        const double a = 2 * kPi * i / 60;
        const Colour b = bulbs[(i / 3) % 5];
        setColour(cr, {std::min(1.0, b.r * style.lightGain), std::min(1.0, b.g * style.lightGain),
                       std::min(1.0, b.b * style.lightGain), 1});
        cairo_arc(cr, radius * std::cos(a), radius * std::sin(a), 0.008, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 30; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 30;
        setColour(cr, {0.9, 0.8, 0.5, std::min(1.0, 0.7 * style.lightGain)});
        cairo_rectangle(cr, (radius + 0.018) * std::cos(a) - 0.009, (radius + 0.018) * std::sin(a) - 0.012, 0.018,
                        0.016);
        cairo_fill(cr);
    }
    // The hub, a lit disc.
    setColour(cr, {1, 1, 0.9, std::min(1.0, 0.9 * style.lightGain)});
    cairo_arc(cr, 0, 0, 0.05, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Warehouses along the quay with a string of lamps.
void waterfront(cairo_t* cr, ArtRandom& rng, const SkylineStyle& style) {
    for (double x = 0; x < kSceneWidth;) {
        const double w = rng.uniform(0.15, 0.4), h = rng.uniform(0.03, 0.07);
        setColour(cr, {0.12, 0.1, 0.1, style.buildingAlpha});
        cairo_rectangle(cr, x, 0, w - 0.02, kWaterline + h);
        cairo_fill(cr);
        windows(cr, rng, style, x, kWaterline + 0.008, w - 0.02, h - 0.01, 0.04, 0.02, 0.4);
        x += w;
    }
    for (double x = 0.02; x < kSceneWidth; x += 0.045) {
        setColour(cr, {1, 0.85, 0.5, std::min(1.0, 0.9 * style.lightGain)});
        cairo_arc(cr, x, kWaterline + 0.01, 0.006, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void drawSkyline(cairo_t* cr, int width, int height, const SkylineStyle& style) {
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, width / kSceneWidth, -height / kSceneHeight);
    ArtRandom rng("fireworks skyline");  // the reflection repeats the same city
    distantCity(cr, rng, style);
    const double midTowers[][3] = {{0.08, 0.2, 0.62}, {0.3, 0.16, 0.44}, {1.1, 0.18, 0.52}, {2.0, 0.2, 0.7},
                                   {2.22, 0.16, 0.5}, {2.9, 0.22, 0.86}, {3.16, 0.15, 0.58}, {3.38, 0.2, 0.4}};
    for (const auto& t : midTowers) {
        tower(cr, rng, style, t[0], t[1], t[2], {0.12, 0.12, 0.17, 1}, 0.35);
        if (t[2] > 0.55) warningLight(cr, style, t[0] + t[1] / 2, kWaterline + t[2] + 0.012);
    }
    sailHotel(cr, rng, style);
    landmarkTower(cr, rng, style);
    bigWheel(cr, style);
    waterfront(cr, rng, style);
    cairo_restore(cr);
}

void drawSkylineUpright(cairo_t* cr, int width, int height, int) {
    drawSkyline(cr, width, height, {false, 1.0, 1.0});
}

// The reflection keeps the skyline's orientation in texture space: its quad
// runs t from the skyline's foot towards the viewer, which mirrors it on
// screen. Lights are smeared into ripples and streaks, silhouettes are faint.
void drawSkylineReflection(cairo_t* cr, int width, int height, int) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* lc = cairo_create(layer);
    drawSkyline(lc, width, height, {true, 0.5, 1.6});
    cairo_destroy(lc);
    cairo_surface_flush(layer);

    const int stride = cairo_image_surface_get_stride(layer);
    const unsigned char* src = cairo_image_surface_get_data(layer);
    std::vector<float> rippled(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const double shift = 3.0 * std::sin(y * 0.7) + 2.0 * std::sin(y * 0.19 + 1.3);
        for (int x = 0; x < width; ++x) {
            const double sx = x + shift;
            const int x0 = static_cast<int>(std::floor(sx));
            const double f = sx - x0;
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int xi) -> double {
                    if (xi < 0 || xi >= width) return 0;
                    return src[static_cast<size_t>(stride) * y + static_cast<size_t>(xi) * 4 + c];
                };
                rippled[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    static_cast<float>(at(x0) * (1 - f) + at(x0 + 1) * f);
            }
        }
    }
    cairo_surface_destroy(layer);

    // Vertical streaks: a box blur along the columns, in premultiplied colour.
    constexpr int kStreak = 4;
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* dst = cairo_image_surface_get_data(target);
    const int dstStride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {};
            int n = 0;
            for (int dy = -kStreak; dy <= kStreak; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= height) continue;
                for (int c = 0; c < 4; ++c) sum[c] += rippled[(static_cast<size_t>(yy) * width + x) * 4 + c];
                ++n;
            }
            unsigned char* p = dst + static_cast<size_t>(dstStride) * y + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 4; ++c) p[c] = static_cast<unsigned char>(std::lround(sum[c] / n));
        }
    }
    cairo_surface_mark_dirty(target);
}

// Dark water with short bright wavelets; it wraps at every edge so the
// strips of the water surface join without a seam.
void drawWater(cairo_t* cr, int width, int height, int) {
    cairo_set_source_rgba(cr, 0.04, 0.07, 0.18, 1);
    cairo_paint(cr);
    ArtRandom rng("fireworks water");
    for (int i = 0; i < 1400; ++i) {
        const double x = rng.uniform(0, width), y = rng.uniform(0, height);
        const double w = rng.uniform(5, 14), h = rng.uniform(1.2, 2.8);
        const bool crest = rng.chance(0.6);
        const double level = rng.uniform(0.2, 0.65);
        const double lineWidth = rng.uniform(0.8, 1.6);
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                const double px = x + ox * width, py = y + oy * height;
                if (px + w < 0 || px - w > width || py + h < -2 || py - h > height + 2) continue;
                cairo_move_to(cr, px - w / 2, py);
                cairo_curve_to(cr, px - w / 4, py + h, px + w / 4, py + h, px + w / 2, py);
                if (crest)
                    cairo_set_source_rgba(cr, 0.45, 0.6, 0.9, level);
                else
                    cairo_set_source_rgba(cr, 0.0, 0.02, 0.08, level);
                cairo_set_line_width(cr, lineWidth);
                cairo_stroke(cr);
            }
        }
    }
}

}  // namespace

std::vector<ArtworkPicture> fireworksArtwork() {
    return {
        {"fireworks", "suimen", 256, 256, AlphaStorage::Straight, 0, drawWater},
        {"fireworks", "yokohama_tex2", 512, 512, AlphaStorage::Straight, 0, drawSkylineUpright},
        {"fireworks", "yokohama_tex3", 512, 512, AlphaStorage::Straight, 0, drawSkylineReflection},
    };
}

}  // namespace lumora_art
