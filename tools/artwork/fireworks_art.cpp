// SPDX-License-Identifier: MIT
// The fireworks harbour: the water surface, the skyline across the water and
// its reflection. The skyline quad shows its texture from t = 0.218 up, so
// everything below that line (the bottom 21.8 %) is never seen.
//
// The scene tints what it shows: the skyline by (0.8, 0.8, 0.3), the water by
// (0, 0, 0.5) and the reflection by (0.2, 0.2, 0.1) at 0.4 alpha. So the
// skyline's blue channel carries little, the water is drawn in its blue
// channel alone, and the reflection's lights are drawn at full strength to
// show at all.

#include <algorithm>
#include <array>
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
    double r, g, b;
};

Colour scaled(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
void setColour(cairo_t* cr, Colour c, double a = 1) {
    cairo_set_source_rgba(cr, std::min(1.0, c.r), std::min(1.0, c.g), std::min(1.0, c.b), a);
}

// ---------------------------------------------------------------- the city

// Window light: mostly warm lamps, some cool office tubes, now and then a
// coloured screen or sign.
Colour windowLight(ArtRandom& rng, double coolShare) {
    const double pick = rng.uniform(0, 1);
    Colour c;
    if (pick < coolShare)
        c = mix(Colour{0.78, 0.92, 1.0}, Colour{0.95, 1.0, 0.97}, rng.uniform(0, 1));
    else if (pick < 0.97)
        c = mix(Colour{1.0, 0.72, 0.38}, Colour{1.0, 0.92, 0.7}, rng.uniform(0, 1));
    else
        c = rng.chance(0.5) ? Colour{0.5, 1.0, 0.85} : Colour{1.0, 0.55, 0.45};
    return scaled(c, rng.uniform(0.55, 1.0));
}

// How a building shows its windows: their pitch and size, and how many are lit.
struct WindowPlan {
    double pitchX, pitchY;   // scene units
    double fillX, fillY;     // the lit part of a cell, 0-1
    double lit;              // share of lit windows
    double coolShare;        // share of cool lights among them
};

// Lit windows over a facade, floor by floor: each floor has its own
// occupancy and lights come in runs, so the facade reads as offices and
// flats rather than a grid of dots.
void windows(cairo_t* cr, ArtRandom& rng, double x, double y, double w, double h, const WindowPlan& plan) {
    const int cols = std::max(1, static_cast<int>(w / plan.pitchX));
    const int rows = std::max(1, static_cast<int>(h / plan.pitchY));
    const double x0 = x + (w - cols * plan.pitchX) / 2;
    // A building keeps to a few light colours.
    std::array<Colour, 3> palette{windowLight(rng, plan.coolShare), windowLight(rng, plan.coolShare),
                                  windowLight(rng, plan.coolShare)};
    for (int j = 0; j < rows; ++j) {
        const double floorLit = std::clamp(plan.lit * rng.uniform(0.1, 1.9), 0.0, 0.95);
        bool on = rng.chance(floorLit);
        Colour run = palette[static_cast<size_t>(rng.uniform(0, 3))];
        for (int i = 0; i < cols; ++i) {
            // Runs of lit and dark windows, a few cells long.
            if (rng.chance(0.28)) {
                on = rng.chance(floorLit);
                run = rng.chance(0.15) ? windowLight(rng, plan.coolShare)
                                       : palette[static_cast<size_t>(rng.uniform(0, 3))];
            }
            if (!on) continue;
            const double dim = rng.uniform(0.7, 1.0);
            setColour(cr, scaled(run, dim));
            cairo_rectangle(cr, x0 + i * plan.pitchX + plan.pitchX * (1 - plan.fillX) / 2,
                            y + j * plan.pitchY + plan.pitchY * (1 - plan.fillY) / 2, plan.pitchX * plan.fillX,
                            plan.pitchY * plan.fillY);
            cairo_fill(cr);
        }
    }
}

// A red aircraft-warning beacon with a soft halo.
void beacon(cairo_t* cr, double x, double y, double size = 1) {
    const double r = 0.022 * size;
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.45, 0.35, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.2, 1, 0.15, 0.1, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.05, 0.02, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// A warm point lamp with a halo (quay lamps, the wheel's hub).
void lamp(cairo_t* cr, double x, double y, double radius, Colour c, double strength) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, std::min(1.0, c.r), std::min(1.0, c.g), std::min(1.0, c.b), strength);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, c.r, c.g, c.b, strength * 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// The skyline is shown tinted (0.8, 0.8, 0.3): a body colour given here is
// stored with its blue raised to make up for it, so greys stay grey.
Colour untinted(Colour c) { return {c.r, c.g, std::min(1.0, c.b * 0.8 / 0.3)}; }

// A building body from the ground (below the waterline) up to height h above
// it, shaded darker towards its foot, with a faint lit edge on the side that
// faces the city's glow.
void body(cairo_t* cr, double x, double w, double h, Colour shown) {
    const Colour c = untinted(shown);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, kWaterline, 0, kWaterline + h);
    cairo_pattern_add_color_stop_rgb(shade, 0, c.r * 0.8, c.g * 0.8, c.b * 0.8);
    cairo_pattern_add_color_stop_rgb(shade, 1, c.r * 1.15, c.g * 1.15, c.b * 1.15);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, x, 0, w, kWaterline + h);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    setColour(cr, scaled(c, 1.5), 0.8);
    cairo_rectangle(cr, x + w - std::max(0.004, w * 0.05), kWaterline, std::max(0.004, w * 0.05), h);
    cairo_fill(cr);
}

// The glow of the city's lights in the haze above it: soft pools that fade
// out before the picture's sides and top, so no edge of the quad shows.
void cityGlow(cairo_t* cr) {
    const double pools[][5] = {
        // centre x, half width, half height, alpha
        {1.8, 1.75, 0.75, 0.2, 0},
        {1.55, 0.55, 0.45, 0.14, 0},
        {2.62, 0.45, 0.6, 0.14, 0},
        {0.8, 0.45, 0.4, 0.1, 0},
    };
    for (const auto& p : pools) {
        cairo_save(cr);
        cairo_translate(cr, p[0], kWaterline);
        cairo_scale(cr, p[1], p[2]);
        cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(pool, 0, 1.0, 0.66, 0.4, p[3]);
        cairo_pattern_add_color_stop_rgba(pool, 0.45, 0.95, 0.6, 0.42, p[3] * 0.45);
        cairo_pattern_add_color_stop_rgba(pool, 1, 0.8, 0.5, 0.5, 0);
        cairo_set_source(cr, pool);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(pool);
        cairo_restore(cr);
    }
}

// The far shore: small low blocks lit by the haze, with a sparse scatter of
// tiny windows, and a radio mast or two.
void farCity(cairo_t* cr, ArtRandom& rng) {
    const WindowPlan plan{0.016, 0.014, 0.6, 0.5, 0.2, 0.3};
    for (double x = -0.03; x < kSceneWidth;) {
        const double w = rng.uniform(0.05, 0.14);
        const double h = rng.uniform(0.07, 0.3) * (0.75 + 0.5 * std::sin(x * 1.7 + 0.5) * std::sin(x * 0.6));
        body(cr, x, w, std::max(0.05, h), {0.15, 0.145, 0.17});
        windows(cr, rng, x, kWaterline + 0.02, w, std::max(0.03, h - 0.03), plan);
        x += w * rng.uniform(0.55, 1.0);
    }
    for (double mx : {0.42, 3.3}) {
        setColour(cr, untinted({0.25, 0.24, 0.27}));
        cairo_set_line_width(cr, 0.006);
        cairo_move_to(cr, mx - 0.02, kWaterline + 0.2);
        cairo_line_to(cr, mx, kWaterline + 0.62);
        cairo_line_to(cr, mx + 0.02, kWaterline + 0.2);
        cairo_stroke(cr);
        beacon(cr, mx, kWaterline + 0.63, 0.8);
        beacon(cr, mx, kWaterline + 0.42, 0.6);
    }
}

struct Tower {
    double x, w, h;
    int crown;  // 0 flat, 1 stepped, 2 slanted, 3 antenna
};

// A mid-distance tower with its windows and its roof.
void tower(cairo_t* cr, ArtRandom& rng, const Tower& t, Colour c, const WindowPlan& plan) {
    body(cr, t.x, t.w, t.h, c);
    windows(cr, rng, t.x + t.w * 0.06, kWaterline + 0.025, t.w * 0.86, t.h - 0.05, plan);
    const double top = kWaterline + t.h;
    switch (t.crown) {
        case 1:
            body(cr, t.x + t.w * 0.18, t.w * 0.64, t.h + 0.05, c);
            body(cr, t.x + t.w * 0.33, t.w * 0.34, t.h + 0.09, c);
            beacon(cr, t.x + t.w / 2, top + 0.1);
            break;
        case 2:
            setColour(cr, untinted(c));
            cairo_move_to(cr, t.x, top);
            cairo_line_to(cr, t.x + t.w, top);
            cairo_line_to(cr, t.x + t.w, top + t.w * 0.5);
            cairo_close_path(cr);
            cairo_fill(cr);
            // A lit strip along the slanted roof.
            setColour(cr, {0.7, 0.9, 1.0}, 0.9);
            cairo_set_line_width(cr, 0.005);
            cairo_move_to(cr, t.x + 0.01, top + 0.005);
            cairo_line_to(cr, t.x + t.w - 0.005, top + t.w * 0.5 - 0.008);
            cairo_stroke(cr);
            beacon(cr, t.x + t.w - 0.01, top + t.w * 0.5 + 0.01);
            break;
        case 3:
            setColour(cr, untinted(scaled(c, 1.3)));
            cairo_set_line_width(cr, 0.006);
            cairo_move_to(cr, t.x + t.w / 2, top);
            cairo_line_to(cr, t.x + t.w / 2, top + 0.16);
            cairo_stroke(cr);
            beacon(cr, t.x + t.w / 2, top + 0.165);
            break;
        default:
            if (t.h > 0.5) {
                beacon(cr, t.x + 0.015, top + 0.008, 0.7);
                beacon(cr, t.x + t.w - 0.015, top + 0.008, 0.7);
            }
            break;
    }
}

void midCity(cairo_t* cr, ArtRandom& rng) {
    const WindowPlan plan{0.02, 0.018, 0.62, 0.52, 0.42, 0.35};
    const Tower towers[] = {
        {0.05, 0.17, 0.5, 3},  {0.27, 0.14, 0.36, 0}, {1.05, 0.16, 0.46, 2}, {1.98, 0.19, 0.66, 1},
        {2.2, 0.14, 0.44, 0},  {2.9, 0.2, 0.8, 2},    {3.14, 0.15, 0.54, 3}, {3.36, 0.2, 0.36, 0},
        {0.44, 0.12, 0.28, 0}, {1.24, 0.12, 0.3, 0},  {2.36, 0.12, 0.34, 3},
    };
    for (const Tower& t : towers) tower(cr, rng, t, {0.08, 0.08, 0.1}, plan);
}

// The tall landmark tower: stepped sections narrowing upward, a lit crown
// and beacons on top.
void landmarkTower(cairo_t* cr, ArtRandom& rng) {
    const double x = 2.52, w = 0.24;
    const Colour c{0.09, 0.09, 0.115};
    const WindowPlan plan{0.019, 0.017, 0.6, 0.55, 0.5, 0.6};
    const double steps[][3] = {{0, 0, 1.05}, {0.022, 0.044, 1.26}, {0.045, 0.09, 1.42}};
    for (const auto& s : steps) {
        body(cr, x + s[0], w - s[1], s[2], c);
        windows(cr, rng, x + s[0] + 0.01, kWaterline + 0.03, w - s[1] - 0.02, s[2] - 0.06, plan);
    }
    // The crown: a band of light just under the roof.
    cairo_pattern_t* crown = cairo_pattern_create_linear(0, kWaterline + 1.38, 0, kWaterline + 1.42);
    cairo_pattern_add_color_stop_rgba(crown, 0, 0.8, 0.95, 1.0, 0);
    cairo_pattern_add_color_stop_rgba(crown, 1, 0.9, 1.0, 1.0, 0.9);
    cairo_set_source(cr, crown);
    cairo_rectangle(cr, x + 0.045, kWaterline + 1.38, w - 0.09, 0.04);
    cairo_fill(cr);
    beacon(cr, x + 0.06, kWaterline + 1.44);
    beacon(cr, x + w - 0.06, kWaterline + 1.44);
    beacon(cr, x + 0.02, kWaterline + 1.06, 0.7);
    beacon(cr, x + w - 0.02, kWaterline + 1.06, 0.7);
}

// A hotel whose facade curves like a sail, its rooms lit in rows.
void sailHotel(cairo_t* cr, ArtRandom& rng) {
    const double x0 = 0.62, x1 = 1.0, top = kWaterline + 0.78;
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0, top);
    cairo_curve_to(cr, x0 + 0.25, top - 0.05, x1, top - 0.35, x1, 0);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(x0, 0, x1, 0);
    const Colour lit = untinted({0.19, 0.19, 0.22}), dark = untinted({0.1, 0.1, 0.12});
    cairo_pattern_add_color_stop_rgb(shade, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    cairo_clip(cr);
    windows(cr, rng, x0 + 0.01, kWaterline + 0.03, x1 - x0 - 0.02, top - kWaterline - 0.03,
            {0.018, 0.02, 0.7, 0.45, 0.55, 0.15});
    cairo_restore(cr);
    // Its edge is outlined in light.
    setColour(cr, {1.0, 0.9, 0.7}, 0.8);
    cairo_set_line_width(cr, 0.005);
    cairo_move_to(cr, x0, top);
    cairo_curve_to(cr, x0 + 0.25, top - 0.05, x1, top - 0.35, x1, kWaterline + 0.05);
    cairo_stroke(cr);
    beacon(cr, x0 + 0.02, top + 0.012);
}

// The big wheel: an A-frame, a double rim of light, spokes, gondolas and a
// ring of bulbs shading through the colours.
void bigWheel(cairo_t* cr) {
    const double cx = 1.55, radius = 0.38, cy = kWaterline + 0.08 + radius;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double legBase = -(radius + 0.08);
    setColour(cr, untinted({0.2, 0.2, 0.24}));
    cairo_set_line_width(cr, 0.018);
    cairo_move_to(cr, -0.17, legBase);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 0.17, legBase);
    cairo_stroke(cr);

    cairo_set_line_width(cr, 0.0035);
    setColour(cr, {0.9, 0.85, 0.75}, 0.45);
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * kPi * i / 32;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, radius * std::cos(a), radius * std::sin(a));
    }
    cairo_stroke(cr);
    for (double r : {radius, radius * 0.92}) {
        cairo_set_line_width(cr, 0.009);
        setColour(cr, {1.0, 0.95, 0.85}, 0.85);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 72; ++i) {
        const double a = 2 * kPi * i / 72;
        // Hue runs once round the rim.
        const double h = static_cast<double>(i) / 72 * 6;
        const double f = h - std::floor(h);
        const Colour hues[] = {{1, 0.3, 0.3}, {1, 0.85, 0.3}, {0.4, 1, 0.4},
                               {0.3, 0.9, 1}, {0.5, 0.5, 1},  {1, 0.4, 0.9}};
        const Colour c = mix(hues[static_cast<int>(h) % 6], hues[(static_cast<int>(h) + 1) % 6], f);
        lamp(cr, radius * std::cos(a), radius * std::sin(a), 0.014, c, 1.0);
    }
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 32;
        setColour(cr, {0.95, 0.85, 0.6}, 0.75);
        cairo_rectangle(cr, (radius + 0.02) * std::cos(a) - 0.008, (radius + 0.02) * std::sin(a) - 0.012, 0.016,
                        0.015);
        cairo_fill(cr);
    }
    lamp(cr, 0, 0, 0.07, {1, 1, 0.9}, 1.0);
    cairo_restore(cr);
}

// The quay in front, nearer than the city and so larger and darker: brick
// warehouses with tall lit windows, long sheds, harbour cranes, and lamps
// along the water's edge.
void quay(cairo_t* cr, ArtRandom& rng) {
    const Colour near = untinted({0.045, 0.04, 0.045});
    const double cranes[] = {0.18, 3.0, 3.48};
    for (double x : cranes) {
        setColour(cr, untinted({0.07, 0.07, 0.08}));
        cairo_set_line_width(cr, 0.01);
        const double base = kWaterline, top = kWaterline + 0.32;
        cairo_move_to(cr, x - 0.05, base);
        cairo_line_to(cr, x - 0.03, top);
        cairo_line_to(cr, x + 0.03, top);
        cairo_line_to(cr, x + 0.05, base);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.012);
        cairo_move_to(cr, x - 0.14, top);
        cairo_line_to(cr, x + 0.22, top);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.004);
        cairo_move_to(cr, x - 0.02, top);
        cairo_line_to(cr, x, top + 0.07);
        cairo_line_to(cr, x + 0.2, top);
        cairo_move_to(cr, x - 0.12, top);
        cairo_line_to(cr, x, top + 0.07);
        cairo_stroke(cr);
        beacon(cr, x, top + 0.075, 0.7);
    }
    // Long low sheds all along the water.
    for (double x = -0.02; x < kSceneWidth;) {
        const double w = rng.uniform(0.22, 0.5), h = rng.uniform(0.04, 0.07);
        setColour(cr, near);
        cairo_rectangle(cr, x, 0, w - 0.015, kWaterline + h);
        cairo_fill(cr);
        cairo_move_to(cr, x, kWaterline + h);
        cairo_line_to(cr, x + (w - 0.015) / 2, kWaterline + h + 0.015);
        cairo_line_to(cr, x + w - 0.015, kWaterline + h);
        cairo_close_path(cr);
        cairo_fill(cr);
        windows(cr, rng, x + 0.01, kWaterline + 0.01, w - 0.035, h - 0.015, {0.05, 0.03, 0.5, 0.5, 0.35, 0.2});
        x += w;
    }
    // Two big warehouses in front of everything, with tall arched windows.
    const double warehouses[][3] = {{0.3, 0.42, 0.15}, {2.05, 0.46, 0.13}};
    for (const auto& b : warehouses) {
        const double x = b[0], w = b[1], h = b[2];
        setColour(cr, untinted({0.06, 0.04, 0.04}));
        cairo_rectangle(cr, x, 0, w, kWaterline + h);
        cairo_fill(cr);
        // A stepped gable at each end.
        for (double gx : {x, x + w - 0.06}) {
            cairo_rectangle(cr, gx, kWaterline + h, 0.06, 0.025);
            cairo_rectangle(cr, gx + 0.015, kWaterline + h + 0.025, 0.03, 0.015);
        }
        cairo_fill(cr);
        for (int floor = 0; floor < 2; ++floor) {
            for (double wx = x + 0.02; wx < x + w - 0.03; wx += 0.04) {
                if (!rng.chance(0.6)) continue;
                const double y = kWaterline + 0.02 + floor * h * 0.48, ww = 0.018, wh = h * 0.3;
                setColour(cr, windowLight(rng, 0.1));
                cairo_move_to(cr, wx, y);
                cairo_line_to(cr, wx, y + wh);
                cairo_arc(cr, wx + ww / 2, y + wh, ww / 2, kPi, 0);
                cairo_line_to(cr, wx + ww, y);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
        }
    }
    for (double x = 0.03; x < kSceneWidth; x += rng.uniform(0.04, 0.16))
        lamp(cr, x, kWaterline + 0.01, rng.uniform(0.012, 0.02), {1.0, 0.8, 0.45}, rng.uniform(0.6, 0.95));
}

void drawCity(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, width / kSceneWidth, -height / kSceneHeight);
    ArtRandom rng("fireworks skyline");  // the reflection repeats the same city
    cityGlow(cr);
    farCity(cr, rng);
    midCity(cr, rng);
    sailHotel(cr, rng);
    landmarkTower(cr, rng);
    bigWheel(cr);
    quay(cr, rng);
    cairo_restore(cr);
}

void drawSkylineUpright(cairo_t* cr, int width, int height, int) { drawCity(cr, width, height); }

// ------------------------------------------------------------------ noise

// Gradient noise that repeats every `period` lattice cells in x and y, so
// the texture wraps at every edge.
class TilingNoise {
public:
    TilingNoise(const char* seed, int periodX, int periodY) : periodX_(periodX), periodY_(periodY) {
        ArtRandom rng(seed);
        gradients_.resize(static_cast<size_t>(periodX) * periodY);
        for (auto& g : gradients_) {
            const double a = rng.uniform(0, 2 * kPi);
            g = {std::cos(a), std::sin(a)};
        }
    }
    // x, y in lattice cells.
    double at(double x, double y) const {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        auto dot = [&](int ix, int iy, double dx, double dy) {
            const auto& g = gradients_[static_cast<size_t>(wrap(iy, periodY_)) * periodX_ + wrap(ix, periodX_)];
            return g[0] * dx + g[1] * dy;
        };
        auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
        const double u = fade(fx), v = fade(fy);
        const double a = dot(x0, y0, fx, fy), b = dot(x0 + 1, y0, fx - 1, fy);
        const double c = dot(x0, y0 + 1, fx, fy - 1), d = dot(x0 + 1, y0 + 1, fx - 1, fy - 1);
        return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
    }

private:
    static int wrap(int i, int n) { return ((i % n) + n) % n; }
    int periodX_, periodY_;
    std::vector<std::array<double, 2>> gradients_;
};

// ----------------------------------------------------------- the reflection

// The reflection keeps the skyline's orientation in texture space: its quad
// runs t from the skyline's foot towards the viewer, which mirrors it on
// screen, and squeezes the picture's height into a thin band of water. So
// every light becomes a long column of dashes, broken by ripples and wandering
// sideways, that the screen shortens into a glitter; the buildings leave a dim
// dark wash.
void drawSkylineReflection(cairo_t* cr, int width, int height, int) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* lc = cairo_create(layer);
    drawCity(lc, width, height);
    cairo_destroy(lc);
    cairo_surface_flush(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    const unsigned char* src = cairo_image_surface_get_data(layer);

    // Light: how far a pixel, as the scene tints it, outshines the dark
    // bodies; kept in the picture's own colour (B, G, R).
    std::vector<double> light(static_cast<size_t>(width) * height * 3);
    std::vector<double> cover(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = src + static_cast<size_t>(stride) * y + static_cast<size_t>(x) * 4;
            const size_t i = static_cast<size_t>(y) * width + x;
            const double shown = std::max({p[0] / 255.0 * 0.3, p[1] / 255.0 * 0.8, p[2] / 255.0 * 0.8});
            const double k = std::clamp((shown - 0.25) / 0.35, 0.0, 1.0);
            for (int c = 0; c < 3; ++c) light[i * 3 + c] = p[c] / 255.0 * k;
            cover[i] = p[3] / 255.0;
        }
    }
    cairo_surface_destroy(layer);

    ArtRandom rng("fireworks reflection");
    const double p1 = rng.uniform(0, 2 * kPi), p2 = rng.uniform(0, 2 * kPi);
    const TilingNoise glitter("fireworks reflection glitter", 64, 16);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* dst = cairo_image_surface_get_data(target);
    const int dstStride = cairo_image_surface_get_stride(target);
    constexpr int kStreak = 56;  // rows a light spreads over, either way
    for (int y = 0; y < height; ++y) {
        // Each band of rows is shifted sideways by the ripple under it.
        const double shift = 2.5 * std::sin(y * 0.15 + p1) + 1.5 * std::sin(y * 0.043 + p2);
        for (int x = 0; x < width; ++x) {
            const double sx = x + shift;
            const int xi = static_cast<int>(std::floor(sx));
            const double f = sx - xi;
            double sum[3] = {}, weight = 0, coverage = 0;
            for (int dy = -kStreak; dy <= kStreak; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= height) continue;
                const double w = 1.0 - std::abs(dy) / (kStreak + 1.0);
                for (int xx = 0; xx < 2; ++xx) {
                    const int px = xi + xx;
                    if (px < 0 || px >= width) continue;
                    const double wx = (xx ? f : 1 - f) * w;
                    const size_t i = static_cast<size_t>(yy) * width + px;
                    for (int c = 0; c < 3; ++c) sum[c] += light[i * 3 + c] * wx;
                    coverage += cover[i] * wx;
                }
                weight += w;
            }
            // Ripples catch the light in short dashes.
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double dash = std::clamp(0.5 + 1.6 * glitter.at(u * 64, v * 16), 0.0, 1.0);
            double rgb[3];
            double peak = 0;
            for (int c = 0; c < 3; ++c) {
                // Lifted hard: the scene shows this picture at a fifth of its strength.
                rgb[c] = std::min(1.0, std::sqrt(sum[c] / weight * 4.0) * 1.6 * dash);
                peak = std::max(peak, rgb[c]);
            }
            // Lights are opaque, the rest a dark, thin wash over the water.
            const double wash = std::min(1.0, coverage / weight) * 0.5;
            const double alpha = std::clamp(std::max(peak, wash), 0.0, 1.0);
            unsigned char* p = dst + static_cast<size_t>(dstStride) * y + static_cast<size_t>(x) * 4;
            // Stored premultiplied, as cairo keeps it: a colour up to alpha.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(std::lround(std::min(rgb[c], alpha) * 255));
            p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    cairo_surface_mark_dirty(target);
}

// --------------------------------------------------------------- the water

// Night water: a deep blue with soft, irregular ripple crests catching the
// light. The scene stretches this picture far more across than along the
// depth, so the crests are drawn short across and the screen lengthens them
// into long wavelets. It wraps at every edge so the strips join without a
// seam.
void drawWater(cairo_t* cr, int width, int height, int) {
    const TilingNoise ripples("fireworks water ripples", 32, 16);
    const TilingNoise warp("fireworks water warp", 8, 8);
    const TilingNoise swell("fireworks water swell", 4, 4);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* dst = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const Colour deep{0.02, 0.04, 0.16}, crest{0.35, 0.5, 0.8};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            // The warp bends the ripple lines so they never line up in rows.
            const double wx = warp.at(u * 8, v * 8) * 0.9, wy = warp.at(u * 8 + 3.1, v * 8 + 5.7) * 0.9;
            const double n = ripples.at(u * 32 + wx, v * 16 + wy) + 0.4 * ripples.at(u * 32 * 2 + 7, v * 16 * 2 + 3);
            // Crests: where the noise crosses a level, a soft bright line.
            const double line = std::exp(-std::pow((n - 0.18) / 0.12, 2)) + 0.6 * std::exp(-std::pow((n + 0.3) / 0.1, 2));
            const double calm = 0.55 + 0.45 * swell.at(u * 4, v * 4) / 0.7;
            const double k = std::clamp(line * 0.6 * calm + 0.1 * (n + 0.7), 0.0, 1.0);
            const Colour c = mix(deep, crest, k);
            unsigned char* p = dst + static_cast<size_t>(stride) * y + static_cast<size_t>(x) * 4;
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0, 1.0) * 255));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0, 1.0) * 255));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0, 1.0) * 255));
            p[3] = 255;
        }
    }
    cairo_surface_mark_dirty(target);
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
