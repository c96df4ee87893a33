// The aquarium's sample backdrop: a sunlit sea floor that `lumora objects
// sample` puts behind the creatures. The picture is 4:3 like the tank, so
// fitted into the backdrop's square it fills the view from edge to edge; it
// is drawn in the top three quarters of a square canvas (pictures are stored
// at powers of two) and the rest stays transparent. The tank fogs it towards
// the water colour, so it is drawn bright and clear.

#include <cmath>

#include "artwork.h"

namespace lumora_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

void addStop(cairo_pattern_t* p, double at, double r, double g, double b, double a = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, r, g, b, a);
}

// The gradient runs exactly from the surface to h. The paint covers the whole clip region, so the
// clip set in drawSeaFloor is what keeps the strip below h transparent.
void paintWater(cairo_t* cr, double h) {
    cairo_pattern_t* water = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(water, 0.0, 0.42, 0.80, 0.88);
    addStop(water, 0.45, 0.16, 0.52, 0.66);
    addStop(water, 1.0, 0.05, 0.28, 0.40);
    cairo_set_source(cr, water);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so ours is dropped as soon as
    // drawing is done, here and in the other painters.
    cairo_pattern_destroy(water);
}

// Shafts of sunlight slanting down from the surface and fading with depth.
void paintLightShafts(cairo_t* cr, double w, double h, ArtRandom& rng) {
    for (int i = 0; i < 9; ++i) {
        // Starting as far left as -0.1 w lets a shaft enter from outside the picture, since each
        // one leans to the right.
        const double x = rng.uniform(-0.1, 1.0) * w;
        const double top = rng.uniform(0.015, 0.05) * w;
        const double spread = rng.uniform(0.08, 0.18) * w;
        const double lean = rng.uniform(0.10, 0.22) * w;
        const double depth = rng.uniform(0.55, 0.85) * h;
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, depth);
        addStop(fade, 0.0, 1.0, 1.0, 0.92, rng.uniform(0.10, 0.20));
        // Alpha reaches zero exactly at the shaft's lower edge, so the cut-off there leaves no
        // visible line.
        addStop(fade, 1.0, 1.0, 1.0, 0.92, 0.0);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + top, 0);
        // The foot is top + 1.2 * spread wide: a shaft 0.03 w wide at the surface with a spread of
        // 0.10 w ends 0.15 w wide.
        cairo_line_to(cr, x + top + lean + spread, depth);
        cairo_line_to(cr, x + lean - spread * 0.2, depth);
        cairo_close_path(cr);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
}

// A ridge of far rocks, blue with distance.
void paintFarRidge(cairo_t* cr, double w, double h, ArtRandom& rng) {
    const double base = 0.70 * h;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    const double p1 = rng.uniform(0, 2 * kPi), p2 = rng.uniform(0, 2 * kPi);
    for (int i = 0; i <= 128; ++i) {
        const double t = i / 128.0;
        // Two sines with random phases make the uneven crest, and the exponential adds a peak
        // centred at t = 0.72. The bracket runs from about -0.005 to 0.175, so the crest stays
        // between roughly 0.705 h and 0.525 h.
        const double y = base - h * (0.06 + 0.04 * std::sin(5 * t + p1) + 0.025 * std::sin(13 * t + p2) +
                                     0.05 * std::exp(-std::pow((t - 0.72) / 0.09, 2)));
        cairo_line_to(cr, t * w, y);
    }
    // The shape goes down to the bottom edge, so no water shows between the ridge and the dunes
    // painted over it later.
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_pattern_t* rock = cairo_pattern_create_linear(0, base - 0.15 * h, 0, h);
    addStop(rock, 0.0, 0.18, 0.40, 0.52);
    addStop(rock, 1.0, 0.10, 0.28, 0.38);
    cairo_set_source(cr, rock);
    cairo_fill(cr);
    cairo_pattern_destroy(rock);
}

// Gives the y of the sand's crest at t, the fraction of the width from the left. Smaller means
// higher on the picture, and the result stays within 0.76 h and 0.84 h. The front seaweed uses it
// too, so a change here moves the roots along with the sand.
double duneHeight(double t, double h) { return h * (0.80 + 0.025 * std::sin(6.0 * t + 0.7) + 0.015 * std::sin(15.0 * t)); }

void paintSand(cairo_t* cr, double w, double h, ArtRandom& rng) {
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 160; ++i) cairo_line_to(cr, i / 160.0 * w, duneHeight(i / 160.0, h));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, 0.76 * h, 0, h);
    addStop(sand, 0.0, 0.93, 0.84, 0.62);
    addStop(sand, 0.5, 0.84, 0.72, 0.50);
    addStop(sand, 1.0, 0.66, 0.54, 0.38);
    cairo_set_source(cr, sand);
    // The path is kept because the clip below needs the same dune outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sand);

    // The save limits the dune clip and the round line cap to this function. Without the matching
    // restore, rocks and coral would be cut off at the crest.
    cairo_save(cr);
    cairo_clip(cr);
    // Ripples the current has combed into the sand.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        // Some marks start above the local crest, which can lie as low as 0.84 h; the clip removes
        // what falls outside the sand.
        const double y = rng.uniform(0.80, 1.0) * h;
        const double x = rng.uniform(-0.1, 1.0) * w;
        const double len = rng.uniform(0.06, 0.16) * w;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 0.006 * h, x + len * 0.7, y + 0.006 * h, x + len, y);
        cairo_set_source_rgba(cr, 0.55, 0.43, 0.28, rng.uniform(0.18, 0.35));
        cairo_set_line_width(cr, rng.uniform(1.0, 2.5));
        cairo_stroke(cr);
    }
    // Sunlight rippling on the floor.
    for (int i = 0; i < 90; ++i) {
        const double x = rng.uniform(0, 1) * w, y = rng.uniform(0.80, 1.0) * h;
        const double r = rng.uniform(0.01, 0.035) * w;
        cairo_pattern_t* glint = cairo_pattern_create_radial(x, y, 0, x, y, r);
        addStop(glint, 0.0, 1.0, 1.0, 0.85, rng.uniform(0.12, 0.25));
        addStop(glint, 1.0, 1.0, 1.0, 0.85, 0.0);
        cairo_save(cr);
        // Moving to the centre, scaling and moving back flattens the glint in place: a radius of
        // 20 gives a patch 40 wide and 14 high. The source is set while this scale is active, so
        // the gradient is flattened together with the circle.
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.35);
        cairo_translate(cr, -x, -y);
        cairo_set_source(cr, glint);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(glint);
    }
    // Pebbles and shells.
    for (int i = 0; i < 140; ++i) {
        const double x = rng.uniform(0, 1) * w, y = rng.uniform(0.82, 1.0) * h;
        // Pebbles grow towards the viewer: the factor is 0.66 at y = 0.82 h and reaches 1.2 at the
        // bottom edge. The base radius is in pixels and does not follow the picture's width.
        const double r = rng.uniform(1.5, 5.0) * (0.6 + (y / h - 0.8) * 3);
        const double shade = rng.uniform(0.35, 0.95);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.6);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        // Path points are transformed when they are added, so the ellipse keeps its shape after
        // the restore.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, shade, shade * rng.uniform(0.8, 0.95), shade * rng.uniform(0.65, 0.85), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A rounded boulder lit from above, with a soft shadow on the sand.
void paintRock(cairo_t* cr, double cx, double cy, double rx, double ry, ArtRandom& rng) {
    cairo_save(cr);
    // The shadow comes first so that the body covers its upper part. It reaches 0.45 ry below the
    // rock's flat underside at cy.
    cairo_translate(cr, cx, cy + ry * 0.15);
    cairo_scale(cr, rx * 1.25, ry * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.25, 0.18, 0.10, 0.35);
    cairo_fill(cr);

    const double p = rng.uniform(0, 2 * kPi);
    for (int i = 0; i <= 90; ++i) {
        const double a = kPi + kPi * i / 90.0;  // the upper half: the rock sits in the sand
        // The outline wobbles between 0.88 and 1.12 of the given radii, with a random phase so
        // that each rock differs.
        const double r = 1.0 + 0.08 * std::sin(3 * a + p) + 0.04 * std::sin(7 * a + 2 * p);
        const double x = cx + rx * r * std::cos(a), y = cy + ry * r * std::sin(a);
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.8, 0, cx, cy - ry * 0.3, rx * 1.2);
    const double tint = rng.uniform(0.0, 0.08);
    addStop(body, 0.0, 0.72 + tint, 0.68, 0.60);
    addStop(body, 0.6, 0.45 + tint, 0.42, 0.38);
    addStop(body, 1.0, 0.22, 0.22, 0.24);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Moss on the lit top.
    for (int i = 0; i < 40; ++i) {
        // These angles leave out the lowest 27 degrees on either side. At 0.85 of the radii, the
        // centres of the dots stay inside the outline even where it dips to 0.88.
        const double a = rng.uniform(1.15 * kPi, 1.85 * kPi);
        const double x = cx + rx * 0.85 * std::cos(a), y = cy + ry * 0.85 * std::sin(a);
        cairo_arc(cr, x, y, rng.uniform(0.02, 0.06) * rx, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.25, 0.55, 0.30, rng.uniform(0.25, 0.5));
        cairo_fill(cr);
    }
}

// A swaying blade of seaweed rising from the floor.
void paintSeaweed(cairo_t* cr, double x, double base, double height, double width, double sway, double r, double g,
                  double b) {
    const int steps = 24;
    double lx[steps + 1], ly[steps + 1], rxs[steps + 1];
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // The root stays at x because the offset is zero at t = 0. The lean peaks at about 0.70 of
        // sway some three quarters of the way up, then curls back to 0.52 at the tip.
        lx[i] = x + sway * std::sin(t * 2.6) * t;
        ly[i] = base - height * t;
        // This is a half width, tapering from 0.75 of width at the root to about 0.13 at the tip.
        // It never reaches zero, so the two sides cannot cross.
        rxs[i] = width * (1.0 - 0.85 * t) * (0.75 + 0.25 * std::sin(t * 9.0));
    }
    cairo_move_to(cr, lx[0] - rxs[0], ly[0]);
    for (int i = 1; i <= steps; ++i) cairo_line_to(cr, lx[i] - rxs[i], ly[i]);
    for (int i = steps; i >= 0; --i) cairo_line_to(cr, lx[i] + rxs[i], ly[i]);
    cairo_close_path(cr);
    cairo_pattern_t* leaf = cairo_pattern_create_linear(0, base, 0, base - height);
    addStop(leaf, 0.0, r * 0.6, g * 0.6, b * 0.6);
    addStop(leaf, 1.0, r, g, b);
    cairo_set_source(cr, leaf);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(leaf);
    cairo_set_source_rgba(cr, r * 0.4, g * 0.4, b * 0.4, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A branching coral, each branch thinner than the one it grows from.
void paintCoralBranch(cairo_t* cr, double x, double y, double angle, double length, double width, int depth,
                      ArtRandom& rng) {
    // Angle 0 points straight up, and positive angles turn to the right. Colour and line cap come
    // from the caller.
    const double ex = x + length * std::sin(angle), ey = y - length * std::cos(angle);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + length * 0.3 * std::sin(angle + 0.3), y - length * 0.3 * std::cos(angle + 0.3),
                   ex - length * 0.3 * std::sin(angle - 0.3), ey + length * 0.3 * std::cos(angle - 0.3), ex, ey);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // The last generation ends in a round tip, 1.4 times as wide as its stroke, and stops the
    // recursion. Starting from depth 4 there are five generations, between 31 and 121 strokes in
    // all.
    if (depth == 0) {
        cairo_arc(cr, ex, ey, width * 0.7, 0, 2 * kPi);
        cairo_fill(cr);
        return;
    }
    const int branches = rng.chance(0.3) ? 3 : 2;
    for (int i = 0; i < branches; ++i) {
        // Centres the fan on the parent's direction: two branches turn by -0.5 and +0.5 times the
        // random angle, three by -1, 0 and +1, so the middle one goes straight on.
        const double turn = (i - (branches - 1) / 2.0) * rng.uniform(0.35, 0.6);
        paintCoralBranch(cr, ex, ey, angle + turn, length * rng.uniform(0.62, 0.8), width * 0.72, depth - 1, rng);
    }
}

void paintCoral(cairo_t* cr, double x, double base, double size, double r, double g, double b, ArtRandom& rng) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, r * 0.55, g * 0.55, b * 0.55, 1.0);
    // A darker coral, two pixels right and down and slightly thicker, goes behind the bright one.
    // The generator runs on between the calls, so the two branch differently.
    paintCoralBranch(cr, x + 2, base + 2, 0.0, size * 0.34, size * 0.075, 4, rng);
    cairo_set_source_rgba(cr, r, g, b, 1.0);
    paintCoralBranch(cr, x, base, 0.0, size * 0.34, size * 0.07, 4, rng);
}

void drawSeaFloor(cairo_t* cr, int width, int, int) {
    // The height comes from the width alone: 1024 pixels give 768 rows of picture, and the clip
    // keeps the remaining 256 untouched.
    const double w = width, h = width * 3.0 / 4.0;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // One generator feeds the painters in turn, so adding or removing a single draw changes
    // everything painted after it.
    ArtRandom rng("aquarium sea floor");
    paintWater(cr, h);
    paintLightShafts(cr, w, h, rng);
    paintFarRidge(cr, w, h, rng);

    // Tall kelp far back, dimmed by the water in front of it.
    for (int i = 0; i < 9; ++i) {
        const double x = rng.uniform(0.02, 0.98) * w;
        paintSeaweed(cr, x, 0.80 * h, rng.uniform(0.30, 0.55) * h, rng.uniform(0.008, 0.014) * w,
                     rng.uniform(-0.05, 0.05) * w, 0.20, 0.48, 0.40);
    }
    // The opaque sand hides whatever reaches below its crest, so it must follow the ridge and the
    // kelp, and come before the things that stand on it.
    paintSand(cr, w, h, rng);

    // Rock and coral bases lie at 0.86 h or further down, past the lowest possible crest at 0.84
    // h, so they always meet sand.
    paintRock(cr, 0.17 * w, 0.86 * h, 0.12 * w, 0.10 * h, rng);
    paintRock(cr, 0.27 * w, 0.90 * h, 0.06 * w, 0.05 * h, rng);
    paintRock(cr, 0.78 * w, 0.88 * h, 0.15 * w, 0.12 * h, rng);
    paintRock(cr, 0.55 * w, 0.93 * h, 0.05 * w, 0.035 * h, rng);

    // Seaweed in front, bright green and yellow-green.
    const double greens[][3] = {{0.30, 0.70, 0.30}, {0.45, 0.75, 0.25}, {0.20, 0.60, 0.35}};
    for (int i = 0; i < 16; ++i) {
        const double x = rng.uniform(0.0, 1.0) * w;
        const double* c = greens[i % 3];
        // The root is set 0.01 h to 0.05 h below the crest at this x, so the blade does not float
        // above the dune.
        paintSeaweed(cr, x, duneHeight(x / w, h) + rng.uniform(0.01, 0.05) * h, rng.uniform(0.14, 0.32) * h,
                     rng.uniform(0.008, 0.016) * w, rng.uniform(-0.04, 0.04) * w, c[0], c[1], c[2]);
    }

    paintCoral(cr, 0.38 * w, 0.90 * h, 0.20 * h, 0.95, 0.45, 0.50, rng);
    paintCoral(cr, 0.64 * w, 0.87 * h, 0.16 * h, 0.98, 0.62, 0.30, rng);
    paintCoral(cr, 0.92 * w, 0.95 * h, 0.18 * h, 0.85, 0.40, 0.75, rng);
    paintCoral(cr, 0.06 * w, 0.96 * h, 0.14 * h, 0.98, 0.78, 0.35, rng);
}

}  // namespace

std::vector<ArtworkPicture> aquariumBackdropArtwork() {
    return {{"aquarium", "sea_floor", 1024, 1024, AlphaStorage::Straight, 0, drawSeaFloor}};
}

}  // namespace lumora_art
