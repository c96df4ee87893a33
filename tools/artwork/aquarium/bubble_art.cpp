// SPDX-License-Identifier: MIT
// Rising bubbles: one large bubble whose skin wobbles, with two small ones
// that wander round it. Every group's wander starts and ends at the same
// places, so one group's pictures hand over to another's without a jump.

#include "creature_art.h"

namespace lumora_art::aquarium {

namespace {

void drawBubble(cairo_t* cr, double cx, double cy, double radius, double wobble, double twist) {
    cairo_new_path(cr);
    const int n = 72;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * kPi * i / n;
        const double r = radius * (1 + wobble * std::cos(2 * t) + 0.4 * wobble * std::cos(3 * t + twist));
        const double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);

    // Clear inside, bright at the rim where the light bends.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - radius * 0.2, cy - radius * 0.2, 0, cx, cy, radius * 1.05);
    cairo_pattern_add_color_stop_rgba(body, 0, 0.85, 0.95, 1.0, 0.10);
    cairo_pattern_add_color_stop_rgba(body, 0.7, 0.75, 0.9, 1.0, 0.22);
    cairo_pattern_add_color_stop_rgba(body, 0.9, 0.9, 0.97, 1.0, 0.7);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 1.0, 1.0, 1.0, 0.95);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, std::max(0.8, radius * 0.06));
    cairo_stroke(cr);

    // The window's reflection upper left, a faint one lower right.
    cairo_save(cr);
    cairo_translate(cr, cx - radius * 0.38, cy - radius * 0.4);
    cairo_rotate(cr, -0.7 + twist * 0.05);
    cairo_scale(cr, radius * 0.32, radius * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1.0);
    cairo_fill(cr);
    cairo_arc(cr, cx + radius * 0.42, cy + radius * 0.45, radius * 0.12, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
}

}  // namespace

void drawBubbles(cairo_t* cr, int size, const Pose& pose, int variant) {
    const double s = size;
    const double u = pose.finPhase;  // 0..1 over a group's pictures; 0 and 1 coincide
    const double wobble = 0.06 * std::sin(2 * kPi * pose.phase);
    const double twist = 2 * kPi * pose.phase;

    // Each group sends its small bubbles on their own loop through the same start.
    const double paths[4][4] = {{0.07, 0.05, 1, 2}, {0.09, 0.04, 1, 1}, {0.05, 0.08, 2, 1}, {0.08, 0.06, 1, 3}};
    const double* p = paths[variant % 4];
    const double dx1 = p[0] * std::sin(2 * kPi * p[2] * u), dy1 = p[1] * (1 - std::cos(2 * kPi * p[3] * u)) * 0.5;
    const double dx2 = -p[1] * std::sin(2 * kPi * p[3] * u), dy2 = -p[0] * (1 - std::cos(2 * kPi * p[2] * u)) * 0.5;

    drawBubble(cr, s * (0.68 + dx2), s * (0.26 + dy2), s * 0.06, wobble * 0.5, twist + 1);
    drawBubble(cr, s * 0.48, s * 0.54, s * 0.19, wobble, twist);
    drawBubble(cr, s * (0.26 + dx1), s * (0.78 + dy1), s * 0.075, -wobble * 0.6, twist + 2);
}

}  // namespace lumora_art::aquarium
