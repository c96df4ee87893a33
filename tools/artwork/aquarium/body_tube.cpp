// SPDX-License-Identifier: MIT
#include "body_tube.h"

#include <algorithm>

namespace lumora_art::aquarium {

// Turns a row of rings into a shaded solid body and lays fine lines over it. ringPoint and
// ringNormal use the same angle, so drawTube can sample both on one grid of rings and angles,
// project and shade each sample, and paint the quads between them. strokeOnSkin works from points
// and normals the caller has already sampled, so lines meant to lie on the skin are drawn after
// the tube.
Vec3 ringPoint(const Ring& ring, double a) {
    const double sa = std::sin(a);
    const double lift = ring.flex * std::fabs(sa * sa * sa);
    return ring.centre + ring.up * (ring.height * std::cos(a) + lift) + ring.side * (ring.width * sa);
}

// Differentiates ringPoint by the angle and turns that tangent a quarter turn in the ring's plane.
// At a = 0 this gives up, at pi/2 side. The slope of the body along the spine is not included.
Vec3 ringNormal(const Ring& ring, double a) {
    // A ring of zero size, such as a nose tip, would have a zero tangent and no direction to
    // normalise; the floor makes it behave like a tiny circle.
    const double h = std::max(ring.height, 1e-4), w = std::max(ring.width, 1e-4);
    const double sa = std::sin(a), ca = std::cos(a);
    // The ring's tangent (along up, along side), turned outwards.
    const double liftSlope = 3 * ring.flex * sa * sa * ca * (sa < 0 ? -1 : 1);
    const double tu = -h * sa + liftSlope, ts = w * ca;
    return normalized(ring.up * ts + ring.side * (-tu));
}

namespace {

struct Patch {
    Projected corner[4];
    Rgb colour[4];
    double depth;
};

// Shoelace sum over the projected corners. The sign tells which way the quad winds on the sprite,
// and so which side of the skin is seen.
double signedArea(const Projected (&c)[4]) {
    double area = 0;
    for (int i = 0; i < 4; ++i) {
        const Projected& p = c[i];
        const Projected& q = c[(i + 1) % 4];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

}  // namespace

void drawTube(cairo_t* cr, const Camera& camera, const std::vector<Ring>& rings, const SkinColour& skin,
              const SkinFinish& finish, int around, const std::function<void()>& detail) {
    if (rings.size() < 2) return;
    const int along = static_cast<int>(rings.size());
    // Each ring stores around + 1 samples, the last at 2 pi on top of the first, so the quad that
    // closes the ring needs no wrapped index.
    std::vector<Projected> points(static_cast<size_t>(along) * (around + 1));
    std::vector<Rgb> colours(points.size());
    for (int i = 0; i < along; ++i) {
        const double s = static_cast<double>(i) / (along - 1);
        for (int j = 0; j <= around; ++j) {
            const double a = 2 * kPi * j / around;
            const size_t k = static_cast<size_t>(i) * (around + 1) + j;
            points[k] = camera.project(ringPoint(rings[i], a));
            colours[k] = camera.shade(skin(s, a), ringNormal(rings[i], a), finish.shininess, finish.gloss);
        }
    }

    std::vector<Patch> patches;
    cairo_new_path(cr);
    for (int i = 0; i + 1 < along; ++i) {
        for (int j = 0; j < around; ++j) {
            const size_t k00 = static_cast<size_t>(i) * (around + 1) + j, k01 = k00 + 1;
            const size_t k10 = k00 + (around + 1), k11 = k10 + 1;
            Patch p{{points[k00], points[k10], points[k11], points[k01]},
                    {colours[k00], colours[k10], colours[k11], colours[k01]},
                    0};
            const double area = signedArea(p.corner);
            // Every patch, front or back, adds to the silhouette with the same winding.
            const int order[4] = {0, 1, 2, 3}, reverse[4] = {3, 2, 1, 0};
            const int* o = area >= 0 ? order : reverse;
            cairo_move_to(cr, p.corner[o[0]].x, p.corner[o[0]].y);
            for (int c = 1; c < 4; ++c) cairo_line_to(cr, p.corner[o[c]].x, p.corner[o[c]].y);
            cairo_close_path(cr);
            // With y growing downward, patches facing the viewer wind negatively.
            if (area > 0) continue;
            p.depth = (p.corner[0].depth + p.corner[1].depth + p.corner[2].depth + p.corner[3].depth) / 4;
            patches.push_back(p);
        }
    }
    // A larger depth is nearer the viewer, so ascending order puts near patches last, where the
    // mesh paints them over far ones. Equal depths keep their ring order.
    std::stable_sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) { return a.depth < b.depth; });

    cairo_save(cr);
    // A front and a back patch covering the same pixel add up to two under this rule and stay
    // filled; the even-odd rule would cut a hole there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_push_group(cr);
    // The flat outline colour lies under the mesh and shows through wherever the mesh covers an
    // edge pixel only partly.
    cairo_set_source_rgb(cr, finish.outline.r, finish.outline.g, finish.outline.b);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    for (const Patch& p : patches) {
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, p.corner[0].x, p.corner[0].y);
        for (int c = 1; c < 4; ++c) cairo_mesh_pattern_line_to(mesh, p.corner[c].x, p.corner[c].y);
        for (int c = 0; c < 4; ++c)
            cairo_mesh_pattern_set_corner_color_rgb(mesh, c, p.colour[c].r, p.colour[c].g, p.colour[c].b);
        cairo_mesh_pattern_end_patch(mesh);
    }
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    cairo_pattern_destroy(mesh);
    if (detail) {
        // Drawn unclipped into a layer of its own, then laid through the
        // outline once: clipping each of its strokes to the thousands of
        // patches of the outline would cost far more.
        cairo_push_group(cr);
        // Popping the group brings back the state saved at its push, clip included, so the paint
        // below is cut to the body again.
        cairo_reset_clip(cr);
        detail();
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

void strokeOnSkin(cairo_t* cr, const Camera& camera, const std::vector<Vec3>& points,
                  const std::vector<Vec3>& normals, Rgb colour, double alpha, double width) {
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setRgba(cr, colour, alpha);
    bool drawing = false;
    for (size_t i = 0; i < points.size(); ++i) {
        // Stopping slightly above zero ends the line just before the skin turns edge-on. A row
        // seen, seen, hidden, seen, seen becomes two separate strokes, with no line bridging the
        // gap.
        const bool visible = camera.facing(normals[i]) > 0.08;
        const Projected p = camera.project(points[i]);
        if (visible) {
            drawing ? cairo_line_to(cr, p.x, p.y) : cairo_move_to(cr, p.x, p.y);
            drawing = true;
        } else if (drawing) {
            cairo_stroke(cr);
            drawing = false;
        }
    }
    if (drawing) cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace lumora_art::aquarium
