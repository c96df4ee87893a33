// The warp flight's meteor and its UFO. Both are drawn without alpha blending
// (or added onto the screen), so their colour is stored scaled by coverage:
// the transparent outside is black and vanishes against space.

#include <cmath>

#include "artwork.h"

namespace lumora_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A lumpy round rock lit from the upper left, with craters and grit. The
// outline stays inside the texture so the repeating coordinates of the
// meteor's disc never show a cut edge.
void drawMeteor(cairo_t* cr, int width, int height, int) {
    cairo_scale(cr, width, height);
    ArtRandom rng("warp meteor");
    const double p1 = rng.uniform(0, 2 * kPi), p2 = rng.uniform(0, 2 * kPi), p3 = rng.uniform(0, 2 * kPi);
    auto radius = [&](double a) {
        return 0.42 + 0.012 * std::sin(3 * a + p1) + 0.008 * std::sin(5 * a + p2) + 0.004 * std::sin(11 * a + p3);
    };
    for (int i = 0; i <= 240; ++i) {
        const double a = 2 * kPi * i / 240;
        const double r = radius(a);
        i ? cairo_line_to(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a))
          : cairo_move_to(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);

    cairo_pattern_t* body = cairo_pattern_create_radial(0.38, 0.36, 0.02, 0.5, 0.5, 0.46);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.78, 0.7, 0.6);
    cairo_pattern_add_color_stop_rgb(body, 0.55, 0.48, 0.41, 0.35);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.16, 0.13, 0.11);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    for (int i = 0; i < 600; ++i) {
        const double x = rng.uniform(0.05, 0.95), y = rng.uniform(0.05, 0.95);
        const double shade = rng.uniform(0, 1);
        cairo_set_source_rgba(cr, shade, shade * 0.9, shade * 0.8, rng.uniform(0.08, 0.25));
        cairo_arc(cr, x, y, rng.uniform(0.003, 0.012), 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        const double a = rng.uniform(0, 2 * kPi), d = std::sqrt(rng.uniform(0, 1)) * 0.3;
        const double x = 0.5 + d * std::cos(a), y = 0.5 + d * std::sin(a), r = rng.uniform(0.02, 0.07);
        cairo_set_source_rgba(cr, 0.1, 0.08, 0.07, 0.55);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        // The rim of a crater catches the light on the side away from it.
        cairo_set_source_rgba(cr, 0.85, 0.78, 0.68, 0.45);
        cairo_set_line_width(cr, r * 0.3);
        cairo_arc(cr, x, y, r, 0.1 * kPi, 0.9 * kPi);
        cairo_stroke(cr);
    }
    // Darken the limb so it reads as a ball.
    cairo_pattern_t* limb = cairo_pattern_create_radial(0.5, 0.5, 0.25, 0.5, 0.5, 0.46);
    cairo_pattern_add_color_stop_rgba(limb, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(limb, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, limb);
    cairo_paint(cr);
    cairo_pattern_destroy(limb);
    cairo_restore(cr);
}

// A saucer with a glass dome inside a green glow. The ring of rim lights
// chases round and the glow underneath swells from frame 0 to frame 3; the
// warp plays the frames there and back.
void drawUfo(cairo_t* cr, int width, int height, int frame) {
    cairo_scale(cr, width / 2.0, height);  // two units wide, one high

    cairo_save(cr);
    cairo_translate(cr, 1, 0.52);
    cairo_scale(cr, 1, 0.5);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0.1, 0, 0, 0.98);
    cairo_pattern_add_color_stop_rgba(halo, 0, 0.35, 1, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.6, 0.2, 0.8, 0.5, 0.4 + 0.05 * frame);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.1, 0.5, 0.3, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, 0, 0, 0.98, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);

    // Underside light.
    cairo_save(cr);
    cairo_translate(cr, 1, 0.66);
    cairo_scale(cr, 1, 0.35);
    cairo_pattern_t* beam = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.42);
    cairo_pattern_add_color_stop_rgba(beam, 0, 0.7, 1, 1, 0.55 + 0.12 * frame);
    cairo_pattern_add_color_stop_rgba(beam, 1, 0.3, 0.9, 1, 0);
    cairo_set_source(cr, beam);
    cairo_arc(cr, 0, 0, 0.42, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    cairo_restore(cr);

    // Dome, behind the rim.
    cairo_save(cr);
    cairo_translate(cr, 1, 0.47);
    cairo_scale(cr, 0.3, 0.26);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* glass = cairo_pattern_create_linear(0.75, 0.2, 1.25, 0.47);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.85, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.2, 0.5, 0.8, 0.9);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);

    // Hull.
    cairo_save(cr);
    cairo_translate(cr, 1, 0.52);
    cairo_scale(cr, 0.8, 0.14);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0.38, 0, 0.66);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.85, 0.88, 0.95);
    cairo_pattern_add_color_stop_rgb(metal, 0.45, 0.55, 0.58, 0.66);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.22, 0.24, 0.3);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);

    // Rim lights along the front of the hull.
    constexpr int kLights = 12;
    const double colours[4][3] = {{1, 0.9, 0.3}, {1, 0.35, 0.3}, {0.4, 1, 0.5}, {0.4, 0.7, 1}};
    for (int i = 0; i < kLights; ++i) {
        const double a = kPi * (i + 0.5) / kLights;
        const double x = 1 - 0.72 * std::cos(a), y = 0.53 + 0.085 * std::sin(a);
        const bool lit = (i + frame) % 4 == 0;
        const double* c = colours[(i + frame) % 4];
        const double level = lit ? 1.0 : 0.35;
        cairo_set_source_rgba(cr, c[0] * level, c[1] * level, c[2] * level, 1);
        cairo_arc(cr, x, y, lit ? 0.045 : 0.032, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

}  // namespace

std::vector<ArtworkPicture> warpArtwork() {
    return {
        {"warp", "inseki", 128, 128, AlphaStorage::ColourTimesCoverage, 0, drawMeteor},
        {"warp", "ufo1", 128, 64, AlphaStorage::ColourTimesCoverage, 0, drawUfo},
        {"warp", "ufo2", 128, 64, AlphaStorage::ColourTimesCoverage, 1, drawUfo},
        {"warp", "ufo3", 128, 64, AlphaStorage::ColourTimesCoverage, 2, drawUfo},
        {"warp", "ufo4", 128, 64, AlphaStorage::ColourTimesCoverage, 3, drawUfo},
    };
}

}  // namespace lumora_art
