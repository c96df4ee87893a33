// SPDX-License-Identifier: MIT
// The toaster: a chrome toaster seen from the front and a little from above,
// two slices of toast in its slots, flying on a pair of feathered wings.

#include <algorithm>

#include "creature_art.h"

namespace lumora_art::aquarium {

namespace {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A wing hinged at (hx, hy), raised by `lift` (-1 down .. 1 up); `far`
// wings are drawn darker, behind the body.
void drawWing(cairo_t* cr, double s, double hx, double hy, double lift, bool far) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, 0.35 + 0.75 * lift);
    // Foreshortened as it swings through the picture plane.
    cairo_scale(cr, 1.0, 0.55 + 0.45 * std::fabs(lift));
    const double shade = far ? 0.72 : 1.0;
    for (int k = 4; k >= 0; --k) {
        const double len = s * (0.3 - 0.04 * k);
        const double spread = 0.28 * k;
        cairo_save(cr);
        cairo_rotate(cr, spread);
        cairo_translate(cr, -len * 0.5, 0);
        cairo_scale(cr, len * 0.5, s * 0.045);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -s * 0.05, 0, s * 0.05);
        cairo_pattern_add_color_stop_rgb(g, 0, shade, shade, shade * 0.98);
        cairo_pattern_add_color_stop_rgb(g, 1, shade * 0.72, shade * 0.74, shade * 0.8);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgba(cr, 0.3, 0.32, 0.38, 0.9);
        cairo_set_line_width(cr, std::max(0.8, s * 0.006));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void drawToaster(cairo_t* cr, int size, const Pose& pose) {
    const double s = size;
    const double lift = std::sin(2 * kPi * pose.phase);
    const double bob = -0.025 * s * std::cos(2 * kPi * pose.phase);
    const double bx = s * 0.3, by = s * 0.42 + bob, bw = s * 0.46, bh = s * 0.33;

    // The far wing, the body with the toast in it, the near wing.
    drawWing(cr, s, bx + bw * 0.92, by - s * 0.02, lift, true);

    // The top face, then the front: chrome reflects a dark floor and a light sky.
    cairo_move_to(cr, bx + s * 0.02, by);
    cairo_line_to(cr, bx + bw - s * 0.02, by);
    cairo_line_to(cr, bx + bw + s * 0.05, by - s * 0.05);
    cairo_line_to(cr, bx + s * 0.09, by - s * 0.05);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.78, 0.8, 0.84);
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        const double tx = bx + bw * (0.18 + 0.38 * k);
        cairo_rectangle(cr, tx + s * 0.01, by - s * 0.035, bw * 0.28, s * 0.02);
    }
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_fill(cr);

    // The toast stands in the slots; the front face hides its lower part.
    for (int k = 0; k < 2; ++k) {
        const double tx = bx + bw * (0.18 + 0.38 * k), pop = s * (0.05 + 0.012 * std::sin(2 * kPi * pose.phase + k));
        roundedRect(cr, tx, by - pop - s * 0.02, bw * 0.28, s * 0.12, s * 0.03);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, by - pop, 0, by + s * 0.06);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.3, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 0.25, 0.85, 0.62, 0.32);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.8, 0.55);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }

    // The side panel, in shadow.
    cairo_move_to(cr, bx + bw, by + s * 0.005);
    cairo_line_to(cr, bx + bw + s * 0.05, by - s * 0.045);
    cairo_line_to(cr, bx + bw + s * 0.05, by + bh - s * 0.07);
    cairo_line_to(cr, bx + bw, by + bh - s * 0.02);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.38, 0.4, 0.46);
    cairo_fill(cr);

    roundedRect(cr, bx, by, bw, bh, s * 0.05);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, by, 0, by + bh);
    cairo_pattern_add_color_stop_rgb(chrome, 0, 0.95, 0.96, 0.98);
    cairo_pattern_add_color_stop_rgb(chrome, 0.42, 0.72, 0.75, 0.8);
    cairo_pattern_add_color_stop_rgb(chrome, 0.5, 0.3, 0.32, 0.38);
    cairo_pattern_add_color_stop_rgb(chrome, 0.75, 0.55, 0.58, 0.64);
    cairo_pattern_add_color_stop_rgb(chrome, 1, 0.85, 0.87, 0.9);
    cairo_set_source(cr, chrome);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(chrome);
    cairo_set_source_rgb(cr, 0.25, 0.27, 0.32);
    cairo_set_line_width(cr, std::max(1.0, s * 0.008));
    cairo_stroke(cr);

    // A glint that slides across the chrome as it rocks.
    const double glint = bx + bw * (0.25 + 0.1 * lift);
    cairo_move_to(cr, glint, by + s * 0.02);
    cairo_line_to(cr, glint + s * 0.04, by + s * 0.02);
    cairo_line_to(cr, glint + s * 0.0, by + bh - s * 0.02);
    cairo_line_to(cr, glint - s * 0.04, by + bh - s * 0.02);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);

    // The lever and the dial.
    roundedRect(cr, bx + bw * 0.08, by + bh * 0.58, s * 0.06, s * 0.03, s * 0.01);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_fill(cr);
    cairo_arc(cr, bx + bw * 0.82, by + bh * 0.66, s * 0.025, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
    cairo_fill(cr);

    // The near wing springs from the side panel, clear of the toast.
    drawWing(cr, s, bx + bw + s * 0.03, by + bh * 0.25, lift, false);
}

}  // namespace lumora_art::aquarium
