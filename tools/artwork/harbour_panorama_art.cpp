// SPDX-License-Identifier: MIT
// The wide night harbour of the fireworks' enhanced look: a city panorama
// that spans the whole picture across the water, its reflection, and a low
// far shore that closes the horizon all round.
//
// Unlike the classic skyline these pictures are drawn in the colours they are
// shown in (the scene draws them untinted), over a transparent sky. The
// panorama is drawn in the units of the quad the scene stands it on
// (kPanoramaWidth x kPanoramaHeight), so what is round here is round on
// screen; its two ends fade out, so where the circling view shows it as one
// arc of the horizon it melts into the far shore behind it.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "artwork.h"
#include "harbour_panorama_geometry.h"

namespace lumora_art {

namespace {

using fireworks::kPanoramaEndFade;
using fireworks::kPanoramaHeight;
using fireworks::kPanoramaWaterline;
using fireworks::kPanoramaWidth;

constexpr double kPi = 3.14159265358979323846;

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

// ------------------------------------------------------------------ lights

// Window light: mostly warm lamps, some cool office tubes, now and then a
// coloured screen or sign.
Colour windowLight(ArtRandom& rng, double coolShare) {
    const double pick = rng.uniform(0, 1);
    Colour c;
    if (pick < coolShare)
        c = mix(Colour{0.72, 0.88, 1.0}, Colour{0.92, 0.98, 1.0}, rng.uniform(0, 1));
    else if (pick < 0.965)
        c = mix(Colour{1.0, 0.68, 0.34}, Colour{1.0, 0.9, 0.66}, rng.uniform(0, 1));
    else
        c = rng.chance(0.5) ? Colour{0.45, 1.0, 0.85} : Colour{1.0, 0.5, 0.42};
    return scaled(c, rng.uniform(0.6, 1.0));
}

struct WindowPlan {
    double pitchX, pitchY;  // scene units
    double fillX, fillY;    // the lit part of a cell, 0-1
    double lit;             // share of lit windows
    double coolShare;       // share of cool lights among them
};

// Lit windows over a facade, floor by floor: each floor has its own
// occupancy and lights come in runs, so it reads as offices and flats rather
// than a grid of dots.
void windows(cairo_t* cr, ArtRandom& rng, double x, double y, double w, double h, const WindowPlan& plan,
             double strength = 1) {
    const int cols = std::max(1, static_cast<int>(w / plan.pitchX));
    const int rows = std::max(1, static_cast<int>(h / plan.pitchY));
    const double x0 = x + (w - cols * plan.pitchX) / 2;
    std::array<Colour, 3> palette{windowLight(rng, plan.coolShare), windowLight(rng, plan.coolShare),
                                  windowLight(rng, plan.coolShare)};
    for (int j = 0; j < rows; ++j) {
        const double floorLit = std::clamp(plan.lit * rng.uniform(0.1, 1.9), 0.0, 0.95);
        bool on = rng.chance(floorLit);
        Colour run = palette[static_cast<size_t>(rng.uniform(0, 3))];
        for (int i = 0; i < cols; ++i) {
            if (rng.chance(0.25)) {
                on = rng.chance(floorLit);
                run = rng.chance(0.12) ? windowLight(rng, plan.coolShare)
                                       : palette[static_cast<size_t>(rng.uniform(0, 3))];
            }
            if (!on) continue;
            setColour(cr, scaled(run, rng.uniform(0.7, 1.0) * strength));
            cairo_rectangle(cr, x0 + i * plan.pitchX + plan.pitchX * (1 - plan.fillX) / 2,
                            y + j * plan.pitchY + plan.pitchY * (1 - plan.fillY) / 2, plan.pitchX * plan.fillX,
                            plan.pitchY * plan.fillY);
            cairo_fill(cr);
        }
    }
}

// A round light with a soft halo.
void lamp(cairo_t* cr, double x, double y, double radius, Colour c, double strength) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(glow, 0, std::min(1.0, c.r), std::min(1.0, c.g), std::min(1.0, c.b), strength);
    cairo_pattern_add_color_stop_rgba(glow, 0.25, c.r, c.g, c.b, strength * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

// A red aircraft-warning beacon.
void beacon(cairo_t* cr, double x, double y, double size = 1) {
    lamp(cr, x, y, 0.05 * size, {1.0, 0.16, 0.08}, 1.0);
    lamp(cr, x, y, 0.012 * size, {1.0, 0.7, 0.6}, 1.0);
}

// ---------------------------------------------------------------- bodies

// How far off a layer of the city stands: far layers are paler and bluer in
// the haze, near ones darker.
Colour bodyColour(double depth, ArtRandom& rng) {
    const Colour nearBody{0.035, 0.035, 0.05}, farBody{0.11, 0.115, 0.16};
    return scaled(mix(nearBody, farBody, depth), rng.uniform(0.85, 1.15));
}

// A building body from below the waterline up to `top`, a little lighter
// towards its roof, with a faint lit edge on the side facing the city glow.
void body(cairo_t* cr, double x, double w, double foot, double top, Colour c) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, foot, 0, top);
    cairo_pattern_add_color_stop_rgb(shade, 0, c.r * 0.75, c.g * 0.75, c.b * 0.75);
    cairo_pattern_add_color_stop_rgb(shade, 1, c.r * 1.2, c.g * 1.2, c.b * 1.25);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, x, 0, w, top);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    const double edge = std::max(0.012, w * 0.04);
    setColour(cr, scaled(c, 1.8), 0.7);
    cairo_rectangle(cr, x + w - edge, foot, edge, top - foot);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- layers

// The glow of the city's lights in the haze above it: wide soft pools, and a
// band of haze along the whole shore.
void haze(cairo_t* cr) {
    cairo_pattern_t* band = cairo_pattern_create_linear(0, kPanoramaWaterline, 0, kPanoramaWaterline + 2.2);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.55, 0.45, 0.5, 0.34);
    cairo_pattern_add_color_stop_rgba(band, 0.35, 0.42, 0.36, 0.46, 0.14);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.3, 0.3, 0.42, 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, kPanoramaWaterline, kPanoramaWidth, 2.2);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    const double pools[][4] = {
        // centre x, half width, half height, alpha
        {12.0, 6.5, 2.6, 0.22},
        {9.6, 2.2, 3.2, 0.14},
        {15.4, 2.0, 2.6, 0.12},
        {5.5, 2.4, 1.4, 0.1},
        {20.5, 2.6, 1.3, 0.1},
    };
    for (const auto& p : pools) {
        cairo_save(cr);
        cairo_translate(cr, p[0], kPanoramaWaterline);
        cairo_scale(cr, p[1], p[2]);
        cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(pool, 0, 1.0, 0.62, 0.38, p[3]);
        cairo_pattern_add_color_stop_rgba(pool, 0.4, 0.9, 0.55, 0.45, p[3] * 0.45);
        cairo_pattern_add_color_stop_rgba(pool, 1, 0.6, 0.45, 0.55, 0);
        cairo_set_source(cr, pool);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(pool);
        cairo_restore(cr);
    }
}

// How tall the city stands at x: a downtown in the middle, two smaller
// centres on either side, low towards the ends.
double skylineEnvelope(double x) {
    auto bump = [](double x, double c, double s) { return std::exp(-((x - c) / s) * ((x - c) / s)); };
    return 0.12 + 1.5 * bump(x, 11.6, 2.8) + 0.55 * bump(x, 5.2, 1.6) + 0.6 * bump(x, 18.6, 1.5);
}

// The hills behind the city, with a sparse scatter of lights.
void hills(cairo_t* cr, ArtRandom& rng) {
    const Colour c{0.075, 0.08, 0.115};
    const double p1 = rng.uniform(0, 2 * kPi), p2 = rng.uniform(0, 2 * kPi);
    auto ridge = [&](double x) {
        return kPanoramaWaterline + 0.32 + 0.18 * std::sin(x * 0.55 + p1) + 0.1 * std::sin(x * 1.7 + p2) +
               0.05 * std::sin(x * 4.1);
    };
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= kPanoramaWidth + 0.01; x += 0.05) cairo_line_to(cr, x, ridge(x));
    cairo_line_to(cr, kPanoramaWidth, 0);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
    for (int i = 0; i < 420; ++i) {
        const double x = rng.uniform(0, kPanoramaWidth);
        const double y = rng.uniform(kPanoramaWaterline + 0.05, ridge(x) - 0.02);
        setColour(cr, scaled(windowLight(rng, 0.2), 0.55));
        cairo_rectangle(cr, x, y, 0.014, 0.012);
        cairo_fill(cr);
    }
}

// The far city: small blocks in the haze, with tiny windows.
void farCity(cairo_t* cr, ArtRandom& rng) {
    const WindowPlan plan{0.032, 0.028, 0.55, 0.5, 0.3, 0.35};
    for (double x = -0.1; x < kPanoramaWidth;) {
        const double w = rng.uniform(0.12, 0.34);
        const double h = std::max(0.12, (0.2 + skylineEnvelope(x)) * rng.uniform(0.3, 0.65));
        body(cr, x, w, kPanoramaWaterline, kPanoramaWaterline + h, bodyColour(0.75, rng));
        windows(cr, rng, x + 0.02, kPanoramaWaterline + 0.03, w - 0.04, h - 0.05, plan, 0.75);
        x += w * rng.uniform(0.6, 1.05);
    }
}

struct Tower {
    double x, w, h;
    int crown;  // 0 flat, 1 stepped, 2 slanted, 3 spire, 4 lit band
};

void tower(cairo_t* cr, ArtRandom& rng, const Tower& t, double depth) {
    const Colour c = bodyColour(depth, rng);
    const double foot = kPanoramaWaterline, top = foot + t.h;
    body(cr, t.x, t.w, foot, top, c);
    const WindowPlan plan{0.048, 0.043, 0.6, 0.52, rng.uniform(0.3, 0.55), rng.uniform(0.2, 0.6)};
    windows(cr, rng, t.x + t.w * 0.07, foot + 0.05, t.w * 0.86, t.h - 0.1, plan);
    switch (t.crown) {
        case 1:
            body(cr, t.x + t.w * 0.15, t.w * 0.7, top, top + 0.12, c);
            body(cr, t.x + t.w * 0.3, t.w * 0.4, top, top + 0.22, c);
            beacon(cr, t.x + t.w / 2, top + 0.24);
            break;
        case 2: {
            setColour(cr, c);
            cairo_move_to(cr, t.x, top);
            cairo_line_to(cr, t.x + t.w, top);
            cairo_line_to(cr, t.x + t.w, top + t.w * 0.45);
            cairo_close_path(cr);
            cairo_fill(cr);
            setColour(cr, {0.65, 0.9, 1.0}, 0.9);
            cairo_set_line_width(cr, 0.014);
            cairo_move_to(cr, t.x + 0.02, top + 0.01);
            cairo_line_to(cr, t.x + t.w - 0.01, top + t.w * 0.45 - 0.015);
            cairo_stroke(cr);
            beacon(cr, t.x + t.w - 0.02, top + t.w * 0.45 + 0.02);
            break;
        }
        case 3:
            setColour(cr, scaled(c, 1.4));
            cairo_set_line_width(cr, 0.018);
            cairo_move_to(cr, t.x + t.w / 2, top);
            cairo_line_to(cr, t.x + t.w / 2, top + 0.4);
            cairo_stroke(cr);
            beacon(cr, t.x + t.w / 2, top + 0.41);
            beacon(cr, t.x + t.w / 2, top + 0.22, 0.7);
            break;
        case 4: {
            const Colour hues[] = {{0.4, 0.9, 1.0}, {1.0, 0.45, 0.85}, {1.0, 0.85, 0.45}, {0.55, 1.0, 0.6}};
            const Colour band = hues[static_cast<size_t>(rng.uniform(0, 4))];
            cairo_pattern_t* crown = cairo_pattern_create_linear(0, top - 0.1, 0, top);
            cairo_pattern_add_color_stop_rgba(crown, 0, band.r, band.g, band.b, 0.1);
            cairo_pattern_add_color_stop_rgba(crown, 1, band.r, band.g, band.b, 0.95);
            cairo_set_source(cr, crown);
            cairo_rectangle(cr, t.x, top - 0.1, t.w, 0.1);
            cairo_fill(cr);
            beacon(cr, t.x + 0.03, top + 0.02, 0.7);
            beacon(cr, t.x + t.w - 0.03, top + 0.02, 0.7);
            break;
        }
        default:
            if (t.h > 0.9) {
                beacon(cr, t.x + 0.03, top + 0.015, 0.7);
                beacon(cr, t.x + t.w - 0.03, top + 0.015, 0.7);
            }
            break;
    }
}

// The mid city: towers whose heights follow the skyline's envelope, drawn
// back to front in two rows.
void midCity(cairo_t* cr, ArtRandom& rng) {
    const double depths[] = {0.55, 0.35, 0.15};
    const double lowest[] = {0.6, 0.4, 0.25}, highest[] = {1.05, 0.8, 0.5};
    for (int row = 0; row < 3; ++row) {
        for (double x = 0.4 + row * 0.3; x < kPanoramaWidth - 0.6;) {
            const double env = skylineEnvelope(x);
            const double w = rng.uniform(0.26, 0.6);
            const double h = std::max(0.16, (0.15 + env) * rng.uniform(lowest[row], highest[row]));
            const int crown = env > 0.5 && rng.chance(0.55) ? 1 + static_cast<int>(rng.uniform(0, 4)) : 0;
            tower(cr, rng, {x, w, h, crown}, depths[row]);
            x += w + rng.uniform(0.0, 0.45) * (1.5 - std::min(1.0, env)) + row * 0.25;
        }
    }
}

// The landmark tower: stepped sections narrowing upward, a lit crown and
// beacons on top.
void landmarkTower(cairo_t* cr, ArtRandom& rng) {
    const double x = 9.2, w = 0.7, foot = kPanoramaWaterline;
    const Colour c{0.06, 0.062, 0.085};
    const WindowPlan plan{0.046, 0.042, 0.6, 0.55, 0.55, 0.65};
    const double steps[][3] = {{0, 0, 2.35}, {0.06, 0.12, 2.75}, {0.13, 0.26, 3.05}};
    for (const auto& s : steps) {
        body(cr, x + s[0], w - s[1], foot, foot + s[2], c);
        windows(cr, rng, x + s[0] + 0.03, foot + 0.06, w - s[1] - 0.06, s[2] - 0.12, plan);
    }
    cairo_pattern_t* crown = cairo_pattern_create_linear(0, foot + 2.95, 0, foot + 3.05);
    cairo_pattern_add_color_stop_rgba(crown, 0, 0.8, 0.95, 1.0, 0);
    cairo_pattern_add_color_stop_rgba(crown, 1, 0.9, 1.0, 1.0, 0.95);
    cairo_set_source(cr, crown);
    cairo_rectangle(cr, x + 0.13, foot + 2.95, w - 0.26, 0.1);
    cairo_fill(cr);
    beacon(cr, x + 0.17, foot + 3.08);
    beacon(cr, x + w - 0.17, foot + 3.08);
    beacon(cr, x + 0.04, foot + 2.37, 0.8);
    beacon(cr, x + w - 0.04, foot + 2.37, 0.8);
}

// A slim broadcast tower: a tapering shaft, a lit observation deck and an
// antenna.
void broadcastTower(cairo_t* cr) {
    const double x = 15.3, foot = kPanoramaWaterline;
    setColour(cr, {0.09, 0.09, 0.12});
    cairo_move_to(cr, x - 0.16, foot);
    cairo_line_to(cr, x - 0.05, foot + 2.7);
    cairo_line_to(cr, x + 0.05, foot + 2.7);
    cairo_line_to(cr, x + 0.16, foot);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The deck: a lit drum with a band of windows.
    setColour(cr, {0.12, 0.12, 0.16});
    cairo_rectangle(cr, x - 0.2, foot + 2.42, 0.4, 0.2);
    cairo_fill(cr);
    setColour(cr, {1.0, 0.85, 0.55}, 0.95);
    cairo_rectangle(cr, x - 0.19, foot + 2.49, 0.38, 0.06);
    cairo_fill(cr);
    lamp(cr, x, foot + 2.52, 0.45, {1.0, 0.75, 0.45}, 0.25);
    setColour(cr, {0.16, 0.16, 0.2});
    cairo_set_line_width(cr, 0.025);
    cairo_move_to(cr, x, foot + 2.62);
    cairo_line_to(cr, x, foot + 3.55);
    cairo_stroke(cr);
    beacon(cr, x, foot + 3.57);
    beacon(cr, x, foot + 3.15, 0.8);
    beacon(cr, x, foot + 2.0, 0.7);
    // Lights up the shaft.
    for (double y = foot + 0.2; y < foot + 2.4; y += 0.18) lamp(cr, x, y, 0.035, {1.0, 0.9, 0.7}, 0.7);
}

// A hotel whose facade curves like a sail, its rooms lit in rows.
void sailHotel(cairo_t* cr, ArtRandom& rng) {
    const double x0 = 6.2, x1 = 7.2, foot = kPanoramaWaterline, top = foot + 1.75;
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0, top);
    cairo_curve_to(cr, x0 + 0.6, top - 0.1, x1, top - 0.8, x1, 0);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.13, 0.13, 0.16);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.05, 0.05, 0.07);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_save(cr);
    cairo_clip(cr);
    windows(cr, rng, x0 + 0.02, foot + 0.06, x1 - x0 - 0.04, top - foot - 0.06, {0.045, 0.05, 0.72, 0.45, 0.55, 0.15});
    cairo_restore(cr);
    setColour(cr, {1.0, 0.9, 0.7}, 0.85);
    cairo_set_line_width(cr, 0.014);
    cairo_move_to(cr, x0, top);
    cairo_curve_to(cr, x0 + 0.6, top - 0.1, x1, top - 0.8, x1, foot + 0.1);
    cairo_stroke(cr);
    beacon(cr, x0 + 0.04, top + 0.03);
}

// The big wheel: an A-frame, a double rim of light, spokes, gondolas and a
// ring of bulbs shading through the colours.
void bigWheel(cairo_t* cr) {
    const double cx = 13.2, radius = 0.78, cy = kPanoramaWaterline + 0.16 + radius;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    setColour(cr, {0.1, 0.1, 0.13});
    cairo_set_line_width(cr, 0.04);
    cairo_move_to(cr, -0.34, -(radius + 0.16));
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 0.34, -(radius + 0.16));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.007);
    setColour(cr, {0.9, 0.85, 0.75}, 0.4);
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * kPi * i / 36;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, radius * std::cos(a), radius * std::sin(a));
    }
    cairo_stroke(cr);
    for (double r : {radius, radius * 0.93}) {
        cairo_set_line_width(cr, 0.016);
        setColour(cr, {1.0, 0.95, 0.85}, 0.8);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    const Colour hues[] = {{1, 0.3, 0.3}, {1, 0.85, 0.3}, {0.4, 1, 0.4}, {0.3, 0.9, 1}, {0.5, 0.5, 1}, {1, 0.4, 0.9}};
    for (int i = 0; i < 90; ++i) {
        const double a = 2 * kPi * i / 90;
        const double h = static_cast<double>(i) / 90 * 6;
        const double f = h - std::floor(h);
        const Colour c = mix(hues[static_cast<int>(h) % 6], hues[(static_cast<int>(h) + 1) % 6], f);
        lamp(cr, radius * std::cos(a), radius * std::sin(a), 0.03, c, 1.0);
    }
    for (int i = 0; i < 36; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 36;
        setColour(cr, {0.95, 0.85, 0.6}, 0.75);
        cairo_rectangle(cr, (radius + 0.04) * std::cos(a) - 0.016, (radius + 0.04) * std::sin(a) - 0.024, 0.032,
                        0.03);
        cairo_fill(cr);
    }
    lamp(cr, 0, 0, 0.14, {1, 1, 0.9}, 1.0);
    cairo_restore(cr);
}

// A suspension bridge running off to the right: two towers, cables hung with
// a string of lights, and the lit deck.
void bridge(cairo_t* cr) {
    const double foot = kPanoramaWaterline, deck = foot + 0.3;
    const double towers[] = {19.2, 22.4};
    const double towerTop = foot + 1.35;
    setColour(cr, {0.08, 0.08, 0.1});
    for (double x : towers) {
        cairo_rectangle(cr, x - 0.06, foot - 0.1, 0.04, towerTop - foot + 0.1);
        cairo_rectangle(cr, x + 0.02, foot - 0.1, 0.04, towerTop - foot + 0.1);
        cairo_rectangle(cr, x - 0.06, towerTop - 0.14, 0.12, 0.04);
        cairo_rectangle(cr, x - 0.06, deck + 0.2, 0.12, 0.03);
    }
    cairo_fill(cr);
    // The cable: a sagging curve between the towers and down to each end.
    auto cable = [&](double x) {
        if (x < towers[0]) {
            const double t = (x - 17.4) / (towers[0] - 17.4);
            return deck + (towerTop - 0.1 - deck) * t * t;
        }
        if (x > towers[1]) {
            const double t = (kPanoramaWidth + 0.6 - x) / (kPanoramaWidth + 0.6 - towers[1]);
            return deck + (towerTop - 0.1 - deck) * t * t;
        }
        const double t = (x - (towers[0] + towers[1]) / 2) / ((towers[1] - towers[0]) / 2);
        return deck + 0.08 + (towerTop - 0.1 - deck - 0.08) * t * t;
    };
    setColour(cr, {0.55, 0.6, 0.7}, 0.5);
    cairo_set_line_width(cr, 0.01);
    cairo_move_to(cr, 17.4, cable(17.4));
    for (double x = 17.4; x <= kPanoramaWidth; x += 0.02) cairo_line_to(cr, x, cable(x));
    cairo_stroke(cr);
    // Hangers.
    cairo_set_line_width(cr, 0.004);
    setColour(cr, {0.5, 0.55, 0.65}, 0.35);
    for (double x = 17.5; x < kPanoramaWidth; x += 0.12) {
        cairo_move_to(cr, x, deck);
        cairo_line_to(cr, x, cable(x));
    }
    cairo_stroke(cr);
    for (double x = 17.45; x < kPanoramaWidth; x += 0.16) lamp(cr, x, cable(x), 0.04, {0.75, 0.95, 1.0}, 0.9);
    // The deck and its lamps.
    setColour(cr, {0.07, 0.07, 0.09});
    cairo_rectangle(cr, 17.0, deck - 0.05, kPanoramaWidth - 17.0, 0.06);
    cairo_fill(cr);
    for (double x = 17.05; x < kPanoramaWidth; x += 0.1) lamp(cr, x, deck + 0.015, 0.03, {1.0, 0.8, 0.45}, 0.9);
    // Piers under the deck.
    setColour(cr, {0.06, 0.06, 0.08});
    for (double x = 17.2; x < 19.0; x += 0.45) cairo_rectangle(cr, x, foot - 0.1, 0.05, deck - foot + 0.05);
    cairo_fill(cr);
}

// The quay in front, nearer than the city and so larger and darker: sheds,
// warehouses with tall lit windows, cranes, lamps along the water and moored
// boats.
void quay(cairo_t* cr, ArtRandom& rng) {
    const double foot = kPanoramaWaterline;
    for (double x : {2.4, 3.1, 16.6}) {
        setColour(cr, {0.07, 0.065, 0.075});
        cairo_set_line_width(cr, 0.022);
        const double top = foot + 0.75;
        cairo_move_to(cr, x - 0.12, foot);
        cairo_line_to(cr, x - 0.07, top);
        cairo_line_to(cr, x + 0.07, top);
        cairo_line_to(cr, x + 0.12, foot);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.028);
        cairo_move_to(cr, x - 0.33, top);
        cairo_line_to(cr, x + 0.52, top);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.008);
        cairo_move_to(cr, x - 0.3, top);
        cairo_line_to(cr, x, top + 0.16);
        cairo_line_to(cr, x + 0.5, top);
        cairo_stroke(cr);
        beacon(cr, x, top + 0.17, 0.8);
        beacon(cr, x + 0.5, top + 0.02, 0.6);
    }
    for (double x = -0.05; x < kPanoramaWidth;) {
        const double w = rng.uniform(0.5, 1.2), h = rng.uniform(0.08, 0.16);
        const Colour near{0.03, 0.028, 0.034};
        setColour(cr, near);
        cairo_rectangle(cr, x, 0, w - 0.03, foot + h);
        cairo_fill(cr);
        cairo_move_to(cr, x, foot + h);
        cairo_line_to(cr, x + (w - 0.03) / 2, foot + h + 0.035);
        cairo_line_to(cr, x + w - 0.03, foot + h);
        cairo_close_path(cr);
        cairo_fill(cr);
        windows(cr, rng, x + 0.02, foot + 0.02, w - 0.07, h - 0.03, {0.07, 0.05, 0.55, 0.5, 0.4, 0.15});
        x += w;
    }
    const double warehouses[][3] = {{4.0, 1.1, 0.3}, {10.4, 0.95, 0.26}, {14.4, 0.9, 0.28}};
    for (const auto& b : warehouses) {
        const double x = b[0], w = b[1], h = b[2];
        setColour(cr, {0.06, 0.035, 0.03});
        cairo_rectangle(cr, x, 0, w, foot + h);
        cairo_fill(cr);
        for (double gx : {x, x + w - 0.14}) {
            cairo_rectangle(cr, gx, foot + h, 0.14, 0.05);
            cairo_rectangle(cr, gx + 0.035, foot + h + 0.05, 0.07, 0.03);
        }
        cairo_fill(cr);
        for (int floor = 0; floor < 2; ++floor) {
            for (double wx = x + 0.04; wx < x + w - 0.06; wx += 0.08) {
                if (!rng.chance(0.65)) continue;
                const double y = foot + 0.04 + floor * h * 0.48, ww = 0.036, wh = h * 0.28;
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
    // Lamps along the quay's edge.
    for (double x = 0.05; x < kPanoramaWidth; x += rng.uniform(0.12, 0.32))
        lamp(cr, x, foot + 0.025, rng.uniform(0.03, 0.05), {1.0, 0.78, 0.42}, rng.uniform(0.65, 1.0));
    // Moored boats: a dark hull with a row of cabin lights and a mast light.
    for (double x : {1.3, 7.9, 12.1, 17.9, 21.0}) {
        const double w = rng.uniform(0.35, 0.6);
        setColour(cr, {0.03, 0.03, 0.04});
        cairo_move_to(cr, x, foot + 0.06);
        cairo_line_to(cr, x + w, foot + 0.06);
        cairo_line_to(cr, x + w - 0.05, foot - 0.02);
        cairo_line_to(cr, x + 0.04, foot - 0.02);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, x + w * 0.25, foot + 0.06, w * 0.45, 0.05);
        cairo_fill(cr);
        for (double lx = x + w * 0.28; lx < x + w * 0.68; lx += 0.045) {
            setColour(cr, {1.0, 0.85, 0.55}, 0.9);
            cairo_rectangle(cr, lx, foot + 0.075, 0.022, 0.018);
            cairo_fill(cr);
        }
        lamp(cr, x + w * 0.5, foot + 0.24, 0.03, {1.0, 0.95, 0.85}, 1.0);
        setColour(cr, {0.1, 0.1, 0.12});
        cairo_set_line_width(cr, 0.006);
        cairo_move_to(cr, x + w * 0.5, foot + 0.11);
        cairo_line_to(cr, x + w * 0.5, foot + 0.23);
        cairo_stroke(cr);
    }
}

// Multiplies the picture's alpha (and its premultiplied colour) by a ramp at
// each end, so the panorama fades out instead of ending in a cut.
void fadeEnds(cairo_surface_t* surface, double fadeShare) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    for (int x = 0; x < width; ++x) {
        const double u = (x + 0.5) / width;
        const double edge = std::min(u, 1 - u) / fadeShare;
        if (edge >= 1) continue;
        const double k = edge * edge * (3 - 2 * edge);
        for (int y = 0; y < height; ++y) {
            unsigned char* p = data + static_cast<size_t>(stride) * y + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 4; ++c) p[c] = static_cast<unsigned char>(std::lround(p[c] * k));
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The whole city onto cr, whose surface is width x height pixels.
void drawCity(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, width / kPanoramaWidth, -height / kPanoramaHeight);
    ArtRandom rng("harbour panorama");  // the reflection repeats the same city
    haze(cr);
    hills(cr, rng);
    farCity(cr, rng);
    midCity(cr, rng);
    landmarkTower(cr, rng);
    broadcastTower(cr);
    sailHotel(cr, rng);
    bigWheel(cr);
    bridge(cr);
    quay(cr, rng);
    cairo_restore(cr);
    fadeEnds(cairo_get_target(cr), kPanoramaEndFade / kPanoramaWidth);
}

void drawPanorama(cairo_t* cr, int width, int height, int) { drawCity(cr, width, height); }

// -------------------------------------------------------------- the noise

// Gradient noise that repeats every `period` lattice cells in x and y.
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

// --------------------------------------------------------- the reflection

// Sums of `values` (one column of `rows` samples, `step` apart) over a
// window reaching `before` rows up and `after` rows down from each row.
void boxSumColumn(const std::vector<double>& values, size_t first, size_t step, int rows, int before, int after,
                  std::vector<double>& out) {
    std::vector<double> prefix(static_cast<size_t>(rows) + 1, 0.0);
    for (int y = 0; y < rows; ++y) prefix[y + 1] = prefix[y] + values[first + step * y];
    for (int y = 0; y < rows; ++y) {
        const int lo = std::max(0, y - before), hi = std::min(rows, y + after + 1);
        out[static_cast<size_t>(y)] = prefix[hi] - prefix[lo];
    }
}

// The city upside down below its waterline, as calm-ish night water shows it:
// every light drawn out into a column that reaches towards the viewer and is
// broken into dashes by the ripples, the buildings a dark wash. Stored with
// the waterline at the picture's top, so the scene hangs it below the
// panorama's foot.
void drawReflection(cairo_t* cr, int width, int height, int) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* lc = cairo_create(layer);
    drawCity(lc, width, height);
    cairo_destroy(lc);
    cairo_surface_flush(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    const unsigned char* src = cairo_image_surface_get_data(layer);
    // The waterline's row in the upright picture; row r of the reflection
    // shows the upright row waterlineRow - r (clipped at the top).
    const int waterlineRow =
        static_cast<int>(std::lround(height * (1 - kPanoramaWaterline / kPanoramaHeight)));

    // Light, in the picture's byte order (B, G, R), with the dark bodies
    // kept out of it, and coverage; both mirrored.
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<double> light(pixels * 3, 0.0), cover(pixels, 0.0);
    for (int r = 0; r < height; ++r) {
        const int y = waterlineRow - r;
        if (y < 0) continue;
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = src + static_cast<size_t>(stride) * y + static_cast<size_t>(x) * 4;
            const size_t i = static_cast<size_t>(r) * width + x;
            const double peak = std::max({p[0], p[1], p[2]}) / 255.0;
            const double k = std::clamp((peak - 0.2) / 0.3, 0.0, 1.0);
            for (int c = 0; c < 3; ++c) light[i * 3 + c] = p[c] / 255.0 * k;
            cover[i] = p[3] / 255.0;
        }
    }
    cairo_surface_destroy(layer);

    // The ripples draw each light down into a column: a long reach towards
    // the viewer (down the picture), a short one back.
    constexpr int kReachDown = 40, kReachUp = 8;
    std::vector<double> blurred(pixels * 3), coverBlurred(pixels), column(static_cast<size_t>(height));
    const double reach = kReachDown + kReachUp + 1;
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
            boxSumColumn(light, static_cast<size_t>(x) * 3 + c, static_cast<size_t>(width) * 3, height, kReachDown,
                         kReachUp, column);
            for (int r = 0; r < height; ++r) blurred[(static_cast<size_t>(r) * width + x) * 3 + c] = column[r] / reach;
        }
        boxSumColumn(cover, static_cast<size_t>(x), static_cast<size_t>(width), height, 6, 6, column);
        for (int r = 0; r < height; ++r) coverBlurred[static_cast<size_t>(r) * width + x] = column[r] / 13;
    }

    // Ripples push bands of a few rows sideways, more further from the shore.
    ArtRandom rng("harbour reflection");
    std::vector<double> shifts(static_cast<size_t>(height));
    for (int r = 0; r < height;) {
        const int band = 1 + static_cast<int>(rng.uniform(0, 3));
        const double s = rng.uniform(-1, 1);
        for (int k = 0; k < band && r < height; ++k, ++r) shifts[static_cast<size_t>(r)] = s;
    }
    const TilingNoise glitter("harbour reflection glitter", 128, 96);
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* dst = cairo_image_surface_get_data(target);
    const int dstStride = cairo_image_surface_get_stride(target);
    for (int r = 0; r < height; ++r) {
        const double depth = static_cast<double>(r) / height;  // 0 at the waterline
        // Rows are pushed sideways by the ripple under them, more further
        // from the shore; the reflection fades with its distance from it.
        const double shift = (1.0 + 5 * depth) * shifts[static_cast<size_t>(r)];
        const double fade = std::pow(1 - depth, 1.6);
        for (int x = 0; x < width; ++x) {
            const double sx = x + shift;
            const int xi = static_cast<int>(std::floor(sx));
            const double f = sx - xi;
            double rgb[3] = {}, coverage = 0;
            for (int xx = 0; xx < 2; ++xx) {
                const int px = std::clamp(xi + xx, 0, width - 1);
                const double w = xx ? f : 1 - f;
                const size_t i = static_cast<size_t>(r) * width + px;
                for (int c = 0; c < 3; ++c) rgb[c] += blurred[i * 3 + c] * w;
                coverage += coverBlurred[i] * w;
            }
            const double u = static_cast<double>(x) / width, v = static_cast<double>(r) / height;
            const double dash = std::clamp(0.45 + 1.8 * glitter.at(u * 128, v * 96), 0.0, 1.0);
            double peak = 0;
            for (int c = 0; c < 3; ++c) {
                rgb[c] = std::min(1.0, std::sqrt(rgb[c] * 2.5) * 1.3 * dash * fade);
                peak = std::max(peak, rgb[c]);
            }
            // Lights opaque, the buildings a dark wash over the water.
            const double wash = std::min(1.0, coverage) * 0.55 * fade;
            const double alpha = std::clamp(std::max(peak, wash), 0.0, 1.0);
            unsigned char* p = dst + static_cast<size_t>(dstStride) * r + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(std::lround(std::min(rgb[c], alpha) * 255));
            p[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    cairo_surface_mark_dirty(target);
}

// -------------------------------------------------------------- far shore

// A low far shore for the rest of the horizon: dark hills with a thin
// scatter of lights and a few beacons, repeating seamlessly sideways.
void drawFarShore(cairo_t* cr, int width, int height, int) {
    constexpr double kWidth = 12.0, kHeight = 1.5, kFoot = 0.1;
    cairo_save(cr);
    cairo_translate(cr, 0, height);
    cairo_scale(cr, width / kWidth, -height / kHeight);
    ArtRandom rng("harbour far shore");
    // The ridge is a sum of sines that each fit the width a whole number of
    // times, so it joins up at the picture's sides.
    double phase[4];
    for (double& p : phase) p = rng.uniform(0, 2 * kPi);
    auto ridge = [&](double x) {
        const double u = x / kWidth * 2 * kPi;
        return kFoot + 0.3 + 0.14 * std::sin(u * 2 + phase[0]) + 0.09 * std::sin(u * 5 + phase[1]) +
               0.04 * std::sin(u * 13 + phase[2]) + 0.02 * std::sin(u * 31 + phase[3]);
    };
    cairo_pattern_t* band = cairo_pattern_create_linear(0, kFoot, 0, kFoot + 1.2);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.45, 0.4, 0.5, 0.28);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.3, 0.3, 0.42, 0);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, kFoot, kWidth, 1.2);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= kWidth + 0.001; x += 0.02) cairo_line_to(cr, x, ridge(x));
    cairo_line_to(cr, kWidth, 0);
    cairo_close_path(cr);
    setColour(cr, {0.07, 0.075, 0.105});
    cairo_fill(cr);
    // Lights, each drawn again one width over when it touches a side.
    for (int i = 0; i < 700; ++i) {
        const double x = rng.uniform(0, kWidth);
        const double y = kFoot + std::pow(rng.uniform(0, 1), 2.2) * (ridge(x) - kFoot - 0.02);
        const Colour c = scaled(windowLight(rng, 0.25), rng.uniform(0.45, 0.9));
        for (double dx : {-kWidth, 0.0, kWidth}) {
            setColour(cr, c);
            cairo_rectangle(cr, x + dx, y, 0.018, 0.015);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const double x = rng.uniform(0, kWidth);
        for (double dx : {-kWidth, 0.0, kWidth}) beacon(cr, x + dx, ridge(x) + 0.04, 0.8);
    }
    // Lamps along the water's edge, thinning out.
    for (double x = 0.02; x < kWidth; x += rng.uniform(0.05, 0.4)) {
        const double strength = rng.uniform(0.4, 0.85);
        for (double dx : {-kWidth, 0.0, kWidth}) lamp(cr, x + dx, kFoot + 0.02, 0.035, {1.0, 0.8, 0.45}, strength);
    }
    cairo_restore(cr);
}

}  // namespace

std::vector<ArtworkPicture> harbourPanoramaArtwork() {
    return {
        {"fireworks", "harbour_panorama", 2048, 512, AlphaStorage::Straight, 0, drawPanorama},
        {"fireworks", "harbour_panorama_reflection", 2048, 512, AlphaStorage::Straight, 0, drawReflection},
        {"fireworks", "harbour_far_shore", 1024, 128, AlphaStorage::Straight, 0, drawFarShore},
    };
}

}  // namespace lumora_art
