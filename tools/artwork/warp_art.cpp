// SPDX-License-Identifier: MIT
// The warp flight's meteor and its UFO. Both are drawn without alpha blending
// (or added onto the screen), so their colour is stored scaled by coverage:
// the UFO's transparent outside is black and vanishes against space. The
// meteor's texture is opaque everywhere and repeats.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "artwork.h"

namespace lumora_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooth noise that repeats every `period` lattice cells in x and in y, so a
// picture built from it tiles without a seam.
class TilingNoise {
public:
    TilingNoise(const std::string& seed, int period) : period_(period), values_(period * period) {
        ArtRandom rng(seed);
        for (double& v : values_) v = rng.uniform(0, 1);
    }
    // u, v in [0, 1): one whole repeat of the pattern.
    double at(double u, double v) const {
        const double x = u * period_, y = v * period_;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = smooth(x - x0), fy = smooth(y - y0);
        const double a = value(x0, y0), b = value(x0 + 1, y0), c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const {
        const int px = ((x % period_) + period_) % period_, py = ((y % period_) + period_) % period_;
        return values_[static_cast<size_t>(py * period_ + px)];
    }
    int period_;
    std::vector<double> values_;
};

// Several octaves of tiling noise, in [0, 1].
double fractal(const std::vector<TilingNoise>& octaves, double u, double v) {
    double sum = 0, weight = 0, amplitude = 1;
    for (const TilingNoise& octave : octaves) {
        sum += amplitude * octave.at(u, v);
        weight += amplitude;
        amplitude *= 0.55;
    }
    return sum / weight;
}

double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// Molten rock that fills the square and tiles without a seam: a dark crust
// broken by glowing cracks, with the heat showing through where the crust is
// thin. The meteor's fan repeats and folds its texture coordinates, so the
// picture has no centre and no edge: any part of it reads as burning rock.
void drawMeteor(cairo_t* cr, int width, int height, int) {
    std::vector<TilingNoise> crust, cracks, heat;
    for (int period : {3, 6, 12, 24}) {
        crust.emplace_back("warp meteor crust " + std::to_string(period), period);
        cracks.emplace_back("warp meteor cracks " + std::to_string(period), period);
        heat.emplace_back("warp meteor heat " + std::to_string(period), period);
    }
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            // Cracks follow the lines where the noise crosses its middle.
            const double ridge = 1 - std::fabs(2 * fractal(cracks, u, v) - 1);
            const double crack = std::pow(clamp01((ridge - 0.72) / 0.28), 1.6);
            const double glow = clamp01((fractal(heat, u, v) - 0.35) * 1.8);
            const double rock = fractal(crust, u, v);
            // Hot: deep red through orange to pale yellow.
            const double h = clamp01(0.55 * crack + 0.5 * glow * glow + 0.25 * crack * glow);
            const double hr = clamp01(0.55 + 1.6 * h), hg = clamp01(0.12 + 1.3 * h * h), hb = clamp01(0.02 + 1.1 * h * h * h);
            // Cold: a brown-grey crust, lighter on its raised parts.
            const double shade = 0.16 + 0.3 * rock;
            const double cr_ = shade * 1.05, cg = shade * 0.88, cb = shade * 0.74;
            const double mix = clamp01(1.4 * h + 0.2);
            const auto channel = [](double c) { return static_cast<uint32_t>(std::lround(clamp01(c) * 255)); };
            row[x] = 0xFF000000u | channel(cr_ * (1 - mix) + hr * mix) << 16 | channel(cg * (1 - mix) + hg * mix) << 8 |
                     channel(cb * (1 - mix) + hb * mix);
        }
    }
    cairo_surface_mark_dirty(surface);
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
