// SPDX-License-Identifier: MIT
#include "fin_membrane.h"

#include <algorithm>

namespace lumora_art::aquarium {

// Paints one fin as a film that thins from root to rim, then draws its rays over it. The outline
// is projected once and the same path serves as fill and as clip, so rays may run past the edge
// and still be cut to shape.
void drawMembrane(cairo_t* cr, const Camera& camera, const Membrane& fin, double px) {
    if (fin.outline.size() < 3) return;
    // A membrane is lit on whichever side faces the viewer.
    Vec3 n = fin.normal;
    if (camera.facing(n) < 0) n = n * -1.0;
    const Rgb lit = camera.shade(fin.colour, n, 12, 0.25);
    const Projected root = camera.project(fin.root);
    // Starting at one pixel keeps the gradient's radius above zero when the whole fin projects
    // onto its root.
    double reach = 1;
    cairo_new_path(cr);
    for (size_t i = 0; i < fin.outline.size(); ++i) {
        const Projected p = camera.project(fin.outline[i]);
        reach = std::max(reach, std::hypot(p.x - root.x, p.y - root.y));
        i ? cairo_line_to(cr, p.x, p.y) : cairo_move_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);

    // With alpha 0.6 the film is 0.75 opaque at the root, 0.48 at seven tenths of the reach and
    // 0.36 at the rim.
    cairo_pattern_t* film = cairo_pattern_create_radial(root.x, root.y, 0, root.x, root.y, reach);
    cairo_pattern_add_color_stop_rgba(film, 0, lit.r, lit.g, lit.b, std::min(1.0, fin.alpha * 1.25));
    cairo_pattern_add_color_stop_rgba(film, 0.7, lit.r, lit.g, lit.b, fin.alpha * 0.8);
    const Rgb rim = mixRgb(lit, fin.edge, 0.35);
    cairo_pattern_add_color_stop_rgba(film, 1, rim.r, rim.g, rim.b, fin.alpha * 0.6);
    cairo_set_source(cr, film);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(film);

    cairo_set_line_width(cr, std::max(0.6, 1.1 * px));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb ray = mixRgb(lit, fin.edge, 0.55);
    cairo_set_source_rgba(cr, ray.r, ray.g, ray.b, 0.35);
    for (const auto& line : fin.rays) {
        for (size_t i = 0; i < line.size(); ++i) {
            const Projected p = camera.project(line[i]);
            i ? cairo_line_to(cr, p.x, p.y) : cairo_move_to(cr, p.x, p.y);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace lumora_art::aquarium
