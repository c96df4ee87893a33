// SPDX-License-Identifier: MIT
// The starry night module's four skylines: a high-rise centre with a TV
// tower ("si"), a harbour front with a wheel, a liner and container cranes
// ("yo"), a riverside city behind a suspension bridge and an arch bridge
// ("ha"), and a town of low houses climbing a hill ("oo").
//
// The engine draws the mask black and lights single window pixels in front of
// it, so what a person sees of a building is its windows and the stars it
// hides. Every facade therefore gets windows laid out the way that kind of
// building has them (floors, columns, ribbons, pairs, round decks), and
// nearer buildings hide the windows of those behind them.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <cairo.h>

#include "artwork.h"
#include "starrynight_art.h"

namespace lumora_art {

const char* const kSkylineSceneNames[kSkylineScenes] = {"si", "yo", "ha", "oo"};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int W = kSkylineWidth;
constexpr int H = kSkylineHeight;

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// How windows sit on a facade. Windows are single pixels (w x h of them per
// window) every px columns and py rows, inside the margins.
struct Pattern {
    int px = 2, py = 3;    // pitch
    int w = 1, h = 1;      // pixels per window
    int side = 2;          // margin left and right
    int bottom = 3;        // first floor above the base
    int top = 3;           // margin below the roof
    double omit = 0.0;     // share of windows a facade lacks (stairs, plant rooms)
    int plantEvery = 0;    // every n-th floor has no windows (0: none)
};

// The canvas of one skyline, y growing upward from the foot of the picture:
// the unit square (x..x+1, y..y+1) is picture column x, row 479 - y.
class Skyline {
public:
    explicit Skyline(const char* name)
        : rng(std::string("starrynight ") + name),
          mask_(cairo_image_surface_create(CAIRO_FORMAT_A8, W, H), cairo_surface_destroy),
          scratch_(cairo_image_surface_create(CAIRO_FORMAT_A8, W, H), cairo_surface_destroy),
          cr_(cairo_create(mask_.get()), cairo_destroy),
          scratchCr_(cairo_create(scratch_.get()), cairo_destroy),
          windows_(W * H, 0),
          lights_(W * H, 0) {
        for (cairo_t* c : {cr_.get(), scratchCr_.get()}) {
            cairo_translate(c, 0, H);
            cairo_scale(c, 1, -1);
            cairo_set_source_rgba(c, 1, 1, 1, 1);
        }
    }

    ArtRandom rng;

    // A solid shape: it joins the mask and hides the windows and lights of
    // everything drawn before it.
    void solid(const std::function<void(cairo_t*)>& path) {
        path(cr_.get());
        cairo_fill(cr_.get());
        cairo_t* s = scratchCr_.get();
        path(s);
        double x0, y0, x1, y1;
        cairo_fill_extents(s, &x0, &y0, &x1, &y1);
        cairo_fill(s);
        cairo_surface_flush(scratch_.get());
        unsigned char* data = cairo_image_surface_get_data(scratch_.get());
        const int stride = cairo_image_surface_get_stride(scratch_.get());
        const int c0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int c1 = std::min(W - 1, static_cast<int>(std::ceil(x1)) + 1);
        const int r0 = std::max(0, H - 1 - static_cast<int>(std::ceil(y1)) - 1);
        const int r1 = std::min(H - 1, H - static_cast<int>(std::floor(y0)) + 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                unsigned char& a = data[r * stride + c];
                if (a >= 96) windows_[r * W + c] = lights_[r * W + c] = 0;
                a = 0;
            }
        cairo_surface_mark_dirty(scratch_.get());
        maskDirty_ = true;
    }

    void block(double x0, double y0, double x1, double y1) {
        solid([=](cairo_t* c) { cairo_rectangle(c, x0, y0, x1 - x0, y1 - y0); });
    }
    void polygon(const std::vector<std::pair<double, double>>& corners) {
        solid([&](cairo_t* c) {
            for (size_t i = 0; i < corners.size(); ++i)
                i ? cairo_line_to(c, corners[i].first, corners[i].second)
                  : cairo_move_to(c, corners[i].first, corners[i].second);
            cairo_close_path(c);
        });
    }
    void line(double x0, double y0, double x1, double y1, double width) {
        solid([=](cairo_t* c) {
            const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
            const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
            cairo_move_to(c, x0 + nx, y0 + ny);
            cairo_line_to(c, x1 + nx, y1 + ny);
            cairo_line_to(c, x1 - nx, y1 - ny);
            cairo_line_to(c, x0 - nx, y0 - ny);
            cairo_close_path(c);
        });
    }
    void disc(double x, double y, double rx, double ry) {
        solid([=](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, x, y);
            cairo_scale(c, rx, ry);
            cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(c);
        });
    }

    // A window pixel where the buildings are solid.
    void window(int x, int y) {
        if (inPicture(x, y) && maskAt(x, y) >= 200) windows_[index(x, y)] = 1;
    }
    // A window pixel anywhere (a reflection on the water, below the sky).
    void glint(int x, int y) {
        if (inPicture(x, y)) windows_[index(x, y)] = 1;
    }
    // A warning light: a lamp of 2 x 2 pixels, so it reads at a distance.
    void light(int x, int y) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                if (inPicture(x + dx, y + dy)) lights_[index(x + dx, y + dy)] = 1;
    }
    bool hasWindow(int x, int y) const { return inPicture(x, y) && windows_[index(x, y)]; }

    // Windows over the rectangle [x0, x1) x [y0, y1) of a facade.
    void facade(int x0, int y0, int x1, int y1, const Pattern& p) {
        int floor = 0;
        for (int y = y0 + p.bottom; y + p.h <= y1 - p.top; y += p.py, ++floor) {
            if (p.plantEvery && floor % p.plantEvery == p.plantEvery - 1) continue;
            const int span = x1 - x0 - 2 * p.side;
            const int count = std::max(0, (span - p.w) / p.px + 1);
            const int start = x0 + p.side + (span - ((count - 1) * p.px + p.w)) / 2;
            for (int i = 0; i < count; ++i) {
                if (p.omit > 0 && rng.chance(p.omit)) continue;
                for (int dy = 0; dy < p.h; ++dy)
                    for (int dx = 0; dx < p.w; ++dx) window(start + i * p.px + dx, y + dy);
            }
        }
    }

    // Lights on the two corners of a roof at height y.
    void roofLights(int x0, int x1, int y) {
        light(x0 + 1, y - 1);
        light(x1 - 2, y - 1);
    }

    // A thin mast from y0 up to y1 with a light on its tip.
    void mast(double x, double y0, double y1, double width = 1) {
        block(x - width / 2, y0, x + width / 2, y1);
        light(static_cast<int>(x), static_cast<int>(y1) - 1);
    }

    // Glints on the water below the lit city: short horizontal ripples in
    // every third row, more of them under columns with many windows above and
    // fewer towards the near shore, none where a hull or a pier stands.
    void reflections(int waterTop, double density) {
        std::vector<int> above(W, 0);
        for (int x = 0; x < W; ++x)
            for (int y = waterTop; y < H; ++y) above[x] += hasWindow(x, y);
        for (int y = waterTop - 3; y >= 2; y -= 3) {
            const double fade = 0.35 + 0.65 * y / waterTop;
            for (int x = 0; x < W;) {
                const double p = std::min(0.6, density * std::sqrt(above[x]) / 14) * fade;
                if (!rng.chance(p)) {
                    ++x;
                    continue;
                }
                const int length = 1 + static_cast<int>(rng.uniform(0, 3));
                for (int k = 0; k < length && x + k < W; ++k)
                    if (maskAt(x + k, y) < 32) glint(x + k, y);
                x += length + 2;
            }
        }
    }

    SkylinePictures finish() {
        cairo_surface_flush(mask_.get());
        SkylinePictures out;
        out.maskAlpha.resize(W * H);
        const unsigned char* data = cairo_image_surface_get_data(mask_.get());
        const int stride = cairo_image_surface_get_stride(mask_.get());
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) out.maskAlpha[r * W + c] = data[r * stride + c];
        out.windows = windows_;
        out.lights = lights_;
        return out;
    }

private:
    static bool inPicture(int x, int y) { return x >= 0 && y >= 0 && x < W && y < H; }
    static int index(int x, int y) { return (H - 1 - y) * W + x; }
    int maskAt(int x, int y) {
        if (maskDirty_) cairo_surface_flush(mask_.get()), maskDirty_ = false;
        return cairo_image_surface_get_data(mask_.get())[(H - 1 - y) * cairo_image_surface_get_stride(mask_.get()) + x];
    }

    SurfacePtr mask_, scratch_;
    ContextPtr cr_, scratchCr_;
    std::vector<uint8_t> windows_, lights_;
    bool maskDirty_ = false;
};

int pix(double v) { return static_cast<int>(std::lround(v)); }

// An office block with one of several crowns; returns the height of its roof.
enum class Crown { Flat, Setback, Antenna, Pyramid, Slant, Stepped };

void officeTower(Skyline& s, int x0, int width, int height, Crown crown, const Pattern& p, int base = 0) {
    const int x1 = x0 + width, top = base + height;
    switch (crown) {
        case Crown::Flat:
        case Crown::Antenna:
            s.block(x0, base, x1, top);
            s.facade(x0, base, x1, top, p);
            if (height > 150) s.roofLights(x0, x1, top);
            if (crown == Crown::Antenna) s.mast(x0 + width / 2.0, top, top + 18 + width / 2.0, 1.2);
            break;
        case Crown::Setback: {
            const int inset = std::max(2, width / 5), step = std::max(12, height / 6);
            s.block(x0, base, x1, top - step);
            s.block(x0 + inset, top - step, x1 - inset, top);
            s.facade(x0, base, x1, top - step, p);
            s.facade(x0 + inset, top - step - p.top + 1, x1 - inset, top, p);
            s.roofLights(x0 + inset, x1 - inset, top);
            if (height > 150) s.roofLights(x0, x1, top - step);
            break;
        }
        case Crown::Pyramid: {
            const double mid = x0 + width / 2.0, peak = top + width * 0.7;
            s.block(x0, base, x1, top);
            s.polygon({{x0 - 0.5, top}, {x1 + 0.5, top}, {mid + 0.6, peak}, {mid - 0.6, peak}});
            s.facade(x0, base, x1, top, p);
            s.mast(mid, peak - 1, peak + 10, 1);
            break;
        }
        case Crown::Slant: {
            const int drop = width / 2 + 4;
            s.polygon({{double(x0), double(base)}, {double(x1), double(base)}, {double(x1), double(top)},
                       {double(x0), double(top - drop)}});
            // The slanted roof is glass: its windows follow the slope up, and
            // a string of lamps lines its edge.
            s.facade(x0, base, x1, top, p);
            for (int x = x0 + 1; x < x1 - 1; x += 2) s.window(x, top - drop + (x - x0) * drop / width - 2);
            s.light(x1 - 2, top - 1);
            break;
        }
        case Crown::Stepped: {
            // An old high-rise: three set-back tiers and a spire.
            const int t1 = top - height / 5, t2 = t1 + height / 9, t3 = t2 + height / 12;
            const int i1 = std::max(2, width / 6), i2 = std::max(4, width / 3);
            s.block(x0, base, x1, t1);
            s.block(x0 + i1, t1, x1 - i1, t2);
            s.block(x0 + i2, t2, x1 - i2, t3);
            const double mid = x0 + width / 2.0;
            s.polygon({{mid - 2.5, double(t3)}, {mid + 2.5, double(t3)}, {mid + 0.5, t3 + height * 0.22},
                       {mid - 0.5, t3 + height * 0.22}});
            Pattern old = p;
            old.px = 3;
            old.py = 4;
            s.facade(x0, base, x1, t1, old);
            s.facade(x0 + i1, t1 - 2, x1 - i1, t2, old);
            s.facade(x0 + i2, t2 - 2, x1 - i2, t3, old);
            // The crown is floodlit: lamps up the edges of the tiers and the spire.
            for (int y = t1 - 6; y < t3; y += 3) {
                const int in = y < t2 ? i1 : i2;
                s.window(x0 + in + 1, y);
                s.window(x1 - in - 2, y);
            }
            for (double y = t3 + 2; y < t3 + height * 0.2; y += 3) s.window(pix(mid - 0.5), pix(y));
            s.light(pix(mid), pix(t3 + height * 0.22) - 1);
            s.roofLights(x0 + i1, x1 - i1, t2);
            break;
        }
    }
}

Pattern officePattern(ArtRandom& rng) {
    Pattern p;
    const double kind = rng.uniform(0, 1);
    if (kind < 0.3) {         // glass grid
        p.px = 2, p.py = 2;
        p.side = 1;
    } else if (kind < 0.5) {  // ribbon windows: unbroken bands, one per floor
        p.px = 1, p.py = 3;
        p.side = 2;
    } else if (kind < 0.75) { // punched windows
        p.px = 3, p.py = 3;
    } else {                  // pairs between piers
        p.px = 4, p.py = 3, p.w = 2;
    }
    p.omit = rng.uniform(0.0, 0.25);
    p.plantEvery = rng.chance(0.4) ? static_cast<int>(rng.uniform(8, 16)) : 0;
    return p;
}

Crown randomCrown(ArtRandom& rng, int height) {
    const double c = rng.uniform(0, 1);
    if (height < 110) return c < 0.8 ? Crown::Flat : Crown::Setback;
    if (c < 0.35) return Crown::Flat;
    if (c < 0.55) return Crown::Setback;
    if (c < 0.7) return Crown::Antenna;
    if (c < 0.82) return Crown::Pyramid;
    return Crown::Slant;
}

// A row of buildings across [from, to) whose heights follow envelope(x).
void buildingRow(Skyline& s, int from, int to, int minWidth, int maxWidth, const std::function<double(double)>& envelope,
                 double jitter, int base = 0, bool crowns = true, double darker = 0) {
    for (int x = from; x < to;) {
        const int width = static_cast<int>(s.rng.uniform(minWidth, maxWidth + 1));
        const int height = std::max(12, pix(envelope(x + width / 2.0) * s.rng.uniform(1 - jitter, 1 + jitter)));
        const Crown crown = crowns ? randomCrown(s.rng, height) : Crown::Flat;
        Pattern p = officePattern(s.rng);
        p.omit = std::min(0.9, p.omit + darker);
        officeTower(s, x, width, height, crown, p, base);
        x += width + static_cast<int>(s.rng.uniform(-3, 4));
    }
}

// ---------------------------------------------------------------- "si"
// A dense centre: a far row, a taller middle row peaking near the middle,
// landmark towers in front, a TV tower to the right and low blocks at its feet.
void tvTower(Skyline& s, double x, double height) {
    const double pod = height * 0.72;
    s.polygon({{x - 9, 0}, {x + 9, 0}, {x + 3.5, pod}, {x - 3.5, pod}});
    // The observation pod: a lens with two glass decks, a small upper pod,
    // then the antenna.
    s.disc(x, pod + 9, 20, 9);
    s.block(x - 3, pod + 16, x + 3, pod + 34);
    s.disc(x, pod + 36, 8, 4);
    s.block(x - 1.6, pod + 38, x + 1.6, height);
    s.block(x - 0.8, height - 1, x + 0.8, height + 26);
    for (int deck : {4, 7, 10, 13})
        for (int dx = -19; dx <= 19; ++dx) s.window(pix(x + dx), pix(pod + deck));
    for (int dx = -6; dx <= 6; dx += 1) s.window(pix(x + dx), pix(pod + 36));
    // The lifts' windows climbing the shaft.
    for (int y = 8; y < pod - 2; y += 6) s.window(pix(x), y);
    for (double y : {pod + 20.0, height + 4, height + 14, height + 25}) s.light(pix(x), pix(y));
    s.light(pix(x - 19), pix(pod + 9));
    s.light(pix(x + 19), pix(pod + 9));
}

SkylinePictures drawCentre() {
    Skyline s("si");
    buildingRow(s, -8, W + 8, 14, 26, [](double x) { return 120 + 50 * std::sin(x / 53.0) + 40 * std::exp(-std::pow((x - 300) / 160, 2)); },
                0.25, 0, true, 0.45);
    buildingRow(s, -4, W + 4, 18, 36, [](double x) { return 70 + 170 * std::exp(-std::pow((x - 290) / 150, 2)); }, 0.3);
    // Landmarks.
    Pattern glass{2, 2, 1, 1, 1, 3, 2, 0.05, 0};
    Pattern grid{3, 3, 1, 1, 2, 3, 3, 0.1, 12};
    officeTower(s, 236, 40, 300, Crown::Stepped, grid);
    officeTower(s, 322, 30, 290, Crown::Slant, glass);
    officeTower(s, 150, 24, 250, Crown::Antenna, Pattern{2, 3, 1, 1, 2, 3, 3, 0.08, 10});
    officeTower(s, 178, 22, 236, Crown::Flat, Pattern{1, 3, 1, 1, 2, 3, 3, 0.0, 0});
    officeTower(s, 278, 26, 215, Crown::Pyramid, Pattern{3, 3, 1, 1, 2, 3, 3, 0.05, 0});
    tvTower(s, 486, 330);
    // Low blocks at the feet of the towers.
    buildingRow(s, -6, W + 6, 24, 60, [](double) { return 46; }, 0.35, 0, false, 0.3);
    return s.finish();
}

// ---------------------------------------------------------------- "yo"
// A harbour front: water, a quay, a big wheel on the left, warehouses,
// a sail-shaped hotel and towers, a liner at the quay, container cranes.
constexpr int kHarbourWater = 46;

void bigWheel(Skyline& s, double cx, double cy, double r) {
    // The legs stand on the quay.
    s.line(cx, cy, cx - r * 0.42, kHarbourWater + 6, 3);
    s.line(cx, cy, cx + r * 0.42, kHarbourWater + 6, 3);
    const int spokes = 28;
    for (int i = 0; i < spokes; ++i) {
        const double a = 2 * kPi * i / spokes;
        s.line(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), 1.6);
    }
    s.solid([=](cairo_t* c) {
        cairo_arc(c, cx, cy, r + 1.5, 0, 2 * kPi);
        cairo_arc_negative(c, cx, cy, r - 2.5, 2 * kPi, 0);
    });
    s.disc(cx, cy, 5, 5);
    // Gondolas hang outside the rim.
    for (int i = 0; i < spokes; ++i) {
        const double a = 2 * kPi * (i + 0.5) / spokes;
        const double gx = cx + (r + 4) * std::cos(a), gy = cy + (r + 4) * std::sin(a) - 2;
        s.block(gx - 2.5, gy - 2.5, gx + 2.5, gy + 2.5);
        s.window(pix(gx - 1), pix(gy));
        s.window(pix(gx + 1), pix(gy));
    }
    // Lamps along the rim and on every other spoke.
    for (int i = 0; i < 360; i += 3) {
        const double a = i * kPi / 180;
        s.window(pix(cx + (r - 0.5) * std::cos(a)), pix(cy + (r - 0.5) * std::sin(a)));
    }
    for (int i = 0; i < spokes; i += 2) {
        const double a = 2 * kPi * i / spokes;
        for (double d = 10; d < r - 4; d += 7) s.window(pix(cx + d * std::cos(a)), pix(cy + d * std::sin(a)));
    }
    s.light(pix(cx), pix(cy + r + 1));
}

void sailHotel(Skyline& s, double x0, double x1, double top) {
    const double base = kHarbourWater + 6;
    s.solid([=](cairo_t* c) {
        cairo_move_to(c, x0, base);
        cairo_line_to(c, x1, base);
        cairo_curve_to(c, x1 + 4, base + (top - base) * 0.5, x1 - 6, top - 30, x0 + 3, top);
        cairo_line_to(c, x0, top - 6);
        cairo_close_path(c);
    });
    s.mast(x0 + 2, top - 2, top + 22, 1.4);
    s.facade(static_cast<int>(x0), static_cast<int>(base), static_cast<int>(x1 + 6), static_cast<int>(top),
             Pattern{2, 3, 1, 1, 2, 2, 1, 0.06, 0});
    s.light(pix(x0 + 6), pix(top - 4));
}

void containerCrane(Skyline& s, double x, double height, double reach) {
    const double base = kHarbourWater + 6, beam = base + height * 0.55;
    for (double leg : {x - 10, x + 10}) s.line(leg, base, leg, beam, 2);
    s.line(x - 10, base + height * 0.3, x + 10, base + height * 0.3, 1.5);
    s.line(x - 10, base + height * 0.3, x + 10, beam, 1.0);
    // The boom reaches out over the water and back over the quay.
    s.block(x - 30, beam, x + reach, beam + 3);
    s.line(x + 4, beam, x + 4, base + height, 2);
    s.line(x + 4, base + height, x + reach - 2, beam + 3, 1);
    s.line(x + 4, base + height, x - 29, beam + 3, 1);
    s.block(x + 12, beam - 6, x + 20, beam);  // the driver's cabin
    // Lamps strung along the boom and down the legs.
    for (double bx = x - 28; bx < x + reach - 1; bx += 3) s.window(pix(bx), pix(beam + 1));
    for (double y = base + 4; y < beam; y += 6) {
        s.window(pix(x - 10), pix(y));
        s.window(pix(x + 9), pix(y));
    }
    s.window(pix(x + 14), pix(beam - 3));
    s.window(pix(x + 17), pix(beam - 3));
    s.light(pix(x + 4), pix(base + height));
    s.light(pix(x + reach - 1), pix(beam + 2));
    s.light(pix(x - 29), pix(beam + 2));
}

void liner(Skyline& s, double x0, double x1) {
    const double keel = 20, deck = kHarbourWater + 8;
    s.polygon({{x0 + 8, keel}, {x1 - 4, keel}, {x1 + 8, deck}, {x0, deck}});
    for (int level = 0; level < 4; ++level) {
        const double y0 = deck + level * 5, in = 10 + level * 9;
        s.block(x0 + in, y0, x1 - in * 0.6, y0 + 5);
    }
    s.polygon({{x1 - 60, deck + 20}, {x1 - 46, deck + 20}, {x1 - 48, deck + 32}, {x1 - 60, deck + 32}});
    // Portholes along the hull, lit cabins along the decks.
    s.facade(static_cast<int>(x0 + 10), static_cast<int>(keel + 8), static_cast<int>(x1 - 4),
             static_cast<int>(deck - 2), Pattern{3, 4, 1, 1, 2, 2, 0, 0.1, 0});
    for (int level = 0; level < 4; ++level) {
        const double y0 = deck + level * 5, in = 10 + level * 9;
        s.facade(static_cast<int>(x0 + in), static_cast<int>(y0), static_cast<int>(x1 - in * 0.6),
                 static_cast<int>(y0 + 5), Pattern{2, 5, 1, 1, 2, 2, 1, 0.1, 0});
    }
    s.mast(x1 - 30, deck + 20, deck + 40);
}

SkylinePictures drawHarbour() {
    Skyline s("yo");
    // Far towers behind the waterfront.
    buildingRow(s, 150, 500, 16, 30, [](double x) { return 110 + 80 * std::exp(-std::pow((x - 400) / 100, 2)); }, 0.3,
                kHarbourWater);
    // Low sheds of the container terminal, where the cranes stand against the sky.
    for (int x = 500; x < W + 4; x += 26) {
        s.block(x, kHarbourWater + 6, x + 22, kHarbourWater + 18);
        s.facade(x, kHarbourWater + 6, x + 22, kHarbourWater + 18, Pattern{4, 4, 1, 1, 2, 3, 2, 0.3, 0});
    }
    officeTower(s, 352, 34, 290, Crown::Pyramid, Pattern{2, 3, 1, 1, 2, 3, 3, 0.05, 0}, kHarbourWater);
    officeTower(s, 392, 22, 196, Crown::Setback, Pattern{3, 3, 1, 1, 2, 3, 3, 0.1, 0}, kHarbourWater);
    officeTower(s, 418, 26, 170, Crown::Flat, Pattern{1, 3, 1, 1, 2, 3, 3, 0.0, 7}, kHarbourWater);
    sailHotel(s, 300, 334, 270);
    // Red-brick warehouses along the quay, arched windows in pairs.
    for (double x : {188.0, 238.0}) {
        s.block(x, kHarbourWater + 6, x + 46, kHarbourWater + 34);
        s.polygon({{x - 1, kHarbourWater + 34}, {x + 47, kHarbourWater + 34}, {x + 23, kHarbourWater + 40}});
        s.facade(static_cast<int>(x), kHarbourWater + 6, static_cast<int>(x + 46), kHarbourWater + 34,
                 Pattern{4, 6, 2, 2, 3, 4, 3, 0.1, 0});
    }
    bigWheel(s, 100, 176, 96);
    s.block(-4, kHarbourWater, W + 4, kHarbourWater + 6);  // the quay
    for (int x = 2; x < W; x += 9) s.window(x, kHarbourWater + 5);  // its lamps
    liner(s, 372, 500);
    containerCrane(s, 540, 150, 46);
    containerCrane(s, 596, 156, 44);
    s.reflections(kHarbourWater, 0.9);
    return s.finish();
}

// ---------------------------------------------------------------- "ha"
// A riverside city: an old town with a dome and a clock tower, a modern
// cluster behind, and two bridges over the river in front.
constexpr int kRiverTop = 44;

void dome(Skyline& s, double x, double base, double r) {
    s.block(x - r - 6, base, x + r + 6, base + 30);
    s.block(x - r * 0.8, base + 30, x + r * 0.8, base + 38);  // the drum
    s.disc(x, base + 38, r * 0.8, r * 0.9);
    s.block(x - 1.5, base + 38 + r * 0.85, x + 1.5, base + 48 + r * 0.85);  // the lantern
    s.block(x - 0.6, base + 47 + r * 0.85, x + 0.6, base + 56 + r * 0.85);
    s.facade(pix(x - r - 6), pix(base), pix(x + r + 6), pix(base + 30), Pattern{3, 5, 1, 2, 3, 4, 3, 0.1, 0});
    for (double dx = -r * 0.7; dx <= r * 0.7; dx += 3) s.window(pix(x + dx), pix(base + 34));
    s.light(pix(x), pix(base + 55 + r * 0.85));
}

void clockTower(Skyline& s, double x, double base, double height) {
    s.block(x - 7, base, x + 7, base + height);
    s.polygon({{x - 8, base + height}, {x + 8, base + height}, {x + 0.5, base + height + 34}, {x - 0.5, base + height + 34}});
    // The four lit dials and the belfry's arches.
    for (int a = 0; a < 360; a += 20) {
        const double rad = a * kPi / 180;
        s.window(pix(x + 4 * std::cos(rad)), pix(base + height - 12 + 4 * std::sin(rad)));
    }
    s.window(pix(x), pix(base + height - 12));
    s.facade(pix(x - 7), pix(base), pix(x + 7), pix(base + height - 20), Pattern{4, 8, 1, 3, 2, 6, 2, 0.1, 0});
    s.light(pix(x), pix(base + height + 33));
}

void suspensionBridge(Skyline& s, double x0, double x1, double deck, double towerHeight) {
    const double t0 = x0 + (x1 - x0) * 0.2, t1 = x1 - (x1 - x0) * 0.2;
    const double sag = deck + 12;
    auto cable = [&](double x) {
        if (x < t0) return deck + 4 + (towerHeight - deck - 4) * (x - x0) / (t0 - x0);
        if (x > t1) return deck + 4 + (towerHeight - deck - 4) * (x1 - x) / (x1 - t1);
        const double u = (x - (t0 + t1) / 2) / ((t1 - t0) / 2);
        return sag + (towerHeight - sag) * u * u;
    };
    s.block(x0 - 10, deck - 4, x1 + 10, deck);
    for (double x = x0; x < x1; x += 1) s.block(x, cable(x) - 1, x + 1.05, cable(x + 0.5) + 1);
    for (double x = x0 + 4; x < x1; x += 6) s.block(x, deck, x + 0.7, cable(x));
    for (double t : {t0, t1}) {
        s.polygon({{t - 5, 0}, {t + 5, 0}, {t + 3.5, towerHeight + 4}, {t - 3.5, towerHeight + 4}});
        s.block(t - 4, deck + 20, t + 4, deck + 23);
        s.block(t - 3.5, towerHeight - 20, t + 3.5, towerHeight - 17);
        s.light(pix(t - 2), pix(towerHeight + 3));
        s.light(pix(t + 2), pix(towerHeight + 3));
        s.light(pix(t), pix(deck + 40));
    }
    // Lamps along the deck and strung along the cables.
    for (double x = x0 - 8; x < x1 + 8; x += 4) s.window(pix(x), pix(deck - 2));
    for (double x = x0 + 2; x < x1; x += 3) s.window(pix(x), static_cast<int>(std::floor(cable(x + 0.5))));
    // Floodlights up the towers.
    for (double t : {t0, t1})
        for (double y = 6; y < towerHeight - 2; y += 5) {
            s.window(pix(t - 3), pix(y));
            s.window(pix(t + 2), pix(y));
        }
}

void archBridge(Skyline& s, double x0, double x1, double deck, double apex) {
    const double mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
    auto arch = [&](double x) { return deck + (apex - deck) * (1 - std::pow((x - mid) / half, 2)); };
    s.block(x0 - 20, deck - 4, x1 + 20, deck);
    for (double x = x0; x < x1; x += 1) s.block(x, arch(x) - 1.5, x + 1.05, arch(x + 0.5) + 1.5);
    for (double x = x0 + 8; x < x1 - 4; x += 10) s.block(x, deck, x + 0.8, arch(x));
    for (double x = x0 - 16; x < x1 + 18; x += 5) s.window(pix(x), pix(deck - 2));
    for (double x = x0 + 3; x < x1 - 2; x += 4) s.window(pix(x), pix(arch(x)));
    s.light(pix(mid), pix(apex + 1));
    // The piers stand in the river.
    for (double x : {x0 - 4, x1 - 2}) s.block(x, 0, x + 6, deck - 4);
}

SkylinePictures drawRiverside() {
    Skyline s("ha");
    const int bank = kRiverTop + 8;
    // The modern cluster across the river, the tallest in the middle.
    buildingRow(s, 296, 480, 16, 28, [](double x) { return 140 + 100 * std::exp(-std::pow((x - 388) / 60, 2)); }, 0.25,
                bank);
    officeTower(s, 372, 28, 262, Crown::Setback, Pattern{2, 2, 1, 1, 1, 3, 2, 0.04, 0}, bank);
    officeTower(s, 404, 22, 222, Crown::Antenna, Pattern{1, 3, 1, 1, 2, 3, 3, 0.0, 9}, bank);
    officeTower(s, 338, 24, 196, Crown::Pyramid, Pattern{3, 3, 1, 1, 2, 3, 3, 0.08, 0}, bank);
    // The old town: rows of five-storey houses with tall windows, some gabled.
    for (int x = -4; x < W + 4;) {
        const int width = static_cast<int>(s.rng.uniform(12, 22)), height = static_cast<int>(s.rng.uniform(30, 52));
        s.block(x, bank, x + width, bank + height);
        if (s.rng.chance(0.5))
            s.polygon({{x - 0.5, double(bank + height)}, {x + width + 0.5, double(bank + height)},
                       {x + width / 2.0, bank + height + width * 0.45}});
        s.facade(x, bank, x + width, bank + height, Pattern{3, 6, 1, 2, 2, 4, 3, 0.12, 0});
        x += width;
    }
    dome(s, 548, bank, 30);
    clockTower(s, 612, bank, 104);
    clockTower(s, 150, bank, 70);
    s.block(-4, kRiverTop, W + 4, bank);  // the embankment
    for (int x = 1; x < W; x += 7) s.window(x, bank - 2);
    suspensionBridge(s, -6, 300, kRiverTop + 22, 190);
    archBridge(s, 486, 630, kRiverTop + 16, 96);
    s.reflections(kRiverTop, 0.8);
    return s.finish();
}

// ---------------------------------------------------------------- "oo"
// A town of low houses climbing a hill to a church and a fort, with lamps
// along the lanes and cypresses on the ridge. Low houses need no warning
// lights, and this scene has none.
double hill(double x) {
    return 36 + 200 * std::exp(-std::pow((x - 430) / 190, 2)) + 20 * std::sin(x / 37.0) * std::exp(-std::pow((x - 430) / 260, 2));
}

void house(Skyline& s, double x, double base, int width, int wall, bool twoFloors) {
    const double roof = wall + std::max(3.0, width * 0.32);
    s.block(x, base, x + width, base + wall);
    s.polygon({{x - 1, base + wall}, {x + width + 1, base + wall}, {x + width / 2.0, base + roof}});
    if (s.rng.chance(0.35)) s.block(x + width * 0.7, base + wall + 1, x + width * 0.7 + 2, base + roof);  // chimney
    const int floors = twoFloors ? 2 : 1;
    for (int f = 0; f < floors; ++f) {
        const int wy = pix(base) + 2 + f * (wall / 2);
        for (int wx = pix(x) + 2; wx + 2 <= pix(x) + width - 1; wx += 5) {
            if (s.rng.chance(0.2)) continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) s.window(wx + dx, wy + dy);
        }
    }
}

void church(Skyline& s, double x, double base) {
    s.block(x, base, x + 34, base + 20);
    s.polygon({{x - 1, base + 20}, {x + 35, base + 20}, {x + 17, base + 30}});
    s.block(x - 9, base, x + 1, base + 46);
    s.polygon({{x - 10, base + 46}, {x + 2, base + 46}, {x - 3.5, base + 72}, {x - 4.5, base + 72}});
    for (double wx : {x + 6, x + 13, x + 20, x + 27})
        for (int dy = 4; dy < 14; ++dy) s.window(pix(wx), pix(base + dy));
    for (int dy = 34; dy < 41; ++dy) s.window(pix(x - 5), pix(base + dy));
    s.disc(x + 17, base + 24, 2, 2);
    // The floodlit tower: its corners from the door up to the spire.
    for (double y = base + 2; y < base + 45; y += 3) {
        s.window(pix(x - 8), pix(y));
        s.window(pix(x - 1), pix(y));
    }
    for (double y = base + 47; y < base + 70; y += 3) s.window(pix(x - 4), pix(y));
}

void fort(Skyline& s, double x0, double x1, double base) {
    s.block(x0, base - 6, x1, base + 16);
    for (double x = x0; x < x1; x += 6) s.block(x, base + 16, x + 3, base + 19);
    for (double t : {x0, x1 - 10}) {
        s.block(t - 1, base - 6, t + 11, base + 28);
        for (double x = t - 1; x < t + 11; x += 4) s.block(x, base + 28, x + 2, base + 31);
        s.window(pix(t + 5), pix(base + 20));
        s.window(pix(t + 5), pix(base + 21));
    }
    const double keep = (x0 + x1) / 2;
    s.block(keep - 8, base, keep + 8, base + 44);
    for (double x = keep - 8; x < keep + 8; x += 4) s.block(x, base + 44, x + 2, base + 47);
    s.block(keep - 0.5, base + 47, keep + 0.5, base + 58);  // the flagpole
    for (int y : {12, 24, 34}) {
        s.window(pix(keep - 3), pix(base + y));
        s.window(pix(keep + 3), pix(base + y));
    }
    // Floodlights pick out the top of the walls, the towers and the keep.
    for (double x = x0 + 1; x < x1 - 1; x += 2) s.window(pix(x), pix(base + 14));
    for (double t : {x0, x1 - 10})
        for (double y = base - 4; y < base + 27; y += 3) {
            s.window(pix(t), pix(y));
            s.window(pix(t + 9), pix(y));
        }
    for (double y = base + 2; y < base + 43; y += 3) {
        s.window(pix(keep - 7), pix(y));
        s.window(pix(keep + 6), pix(y));
    }
}

void cypress(Skyline& s, double x, double base, double height) {
    s.disc(x, base + height / 2, height * 0.13, height / 2);
}

SkylinePictures drawHillTown() {
    Skyline s("oo");
    // A farther, lower ridge on the left.
    s.solid([](cairo_t* c) {
        cairo_move_to(c, -2, 0);
        for (int x = -2; x <= 300; x += 2) cairo_line_to(c, x, 96 + 40 * std::exp(-std::pow((x - 90) / 80.0, 2)));
        cairo_line_to(c, 300, 0);
        cairo_close_path(c);
    });
    for (int x = 10; x < 190; x += static_cast<int>(s.rng.uniform(6, 14)))
        for (int y = 60; y < 92 + 40 * std::exp(-std::pow((x - 90) / 80.0, 2)); y += 7)
            if (s.rng.chance(0.3)) s.window(x, y);
    s.solid([](cairo_t* c) {
        cairo_move_to(c, -2, 0);
        for (int x = -2; x <= W + 2; x += 2) cairo_line_to(c, x, hill(x));
        cairo_line_to(c, W + 2, 0);
        cairo_close_path(c);
    });
    // Houses from the ridge down, so nearer (lower) ones hide those above.
    fort(s, 410, 470, hill(440) - 2);
    church(s, 318, hill(318) - 3);
    for (double depth = 2; depth < 240; depth += s.rng.uniform(9, 14)) {
        for (double x = s.rng.uniform(-10, 4); x < W;) {
            const int width = static_cast<int>(s.rng.uniform(9, 20));
            const double base = hill(x + width / 2.0) - depth;
            if (base > 2 && !(x > 300 && x < 480 && depth < 12)) {
                const int wall = static_cast<int>(s.rng.uniform(7, 12));
                house(s, x, base, width, wall, wall >= 10 && s.rng.chance(0.6));
            }
            x += width + s.rng.uniform(1, 7);
        }
        // A lane across the slope with its lamps.
        for (int x = 0; x < W; x += 6) {
            const double y = hill(x) - depth - 3;
            if (y > 4 && s.rng.chance(0.55)) s.window(x, pix(y));
        }
    }
    for (double x : {262.0, 276.0, 292.0, 372.0, 388.0, 500.0, 514.0, 560.0})
        cypress(s, x, hill(x) - 2, s.rng.uniform(18, 30));
    // The street along the foot of the hill.
    for (int x = -4; x < W;) {
        const int width = static_cast<int>(s.rng.uniform(12, 24));
        house(s, x, 0, width, static_cast<int>(s.rng.uniform(10, 16)), true);
        x += width + static_cast<int>(s.rng.uniform(0, 3));
    }
    return s.finish();
}

}  // namespace

SkylinePictures drawSkyline(int scene) {
    switch (scene) {
        case 0: return drawCentre();
        case 1: return drawHarbour();
        case 2: return drawRiverside();
        default: return drawHillTown();
    }
}

saverkit::SgiPicture skylineMask(const SkylinePictures& pictures) {
    saverkit::SgiPicture out;
    out.width = W;
    out.height = H;
    out.channels = 4;
    out.samples.resize(static_cast<size_t>(W) * H * 4);
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = out.samples.data() + (static_cast<size_t>(H - 1 - row) * W + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = pictures.maskAlpha[static_cast<size_t>(row) * W + x];
        }
    return out;
}

}  // namespace lumora_art
