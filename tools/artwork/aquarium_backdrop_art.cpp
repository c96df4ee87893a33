// SPDX-License-Identifier: MIT
// The aquarium's sample backdrop: a reef floor under sunlit water that
// `lumora objects sample` puts behind the creatures. It is painted pixel by
// pixel in the creatures' own manner: rounded forms lit from above the tank,
// with soft shading, a bright rim and a darker underside, and everything
// hazed towards the water colour with its distance. The picture is 4:3 like
// the tank, 2048 x 1536, drawn in the top three quarters of a square canvas
// (pictures are stored at powers of two); the rest stays transparent. Its
// middle band holds the reef, so a wide screen that crops the top and bottom
// still shows it whole. The tank fogs it towards the water colour, so it is
// painted bright and clear.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "artwork.h"
#include "paint_canvas.h"
#include "value_noise.h"

namespace lumora_art {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x, y, z;
};
Vec normalise(Vec v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 1e-12 ? Vec{v.x / n, v.y / n, v.z / n} : Vec{0, 0, 1};
}
double dotv(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The sun stands above the tank, a little to the left and in front.
const Vec kLight = normalise({-0.35, 0.85, 0.45});

class Reef {
public:
    Reef(int width, int height) : canvas_(width, height), w_(width), h_(height), px_(width / 2048.0) {}

    PaintCanvas& canvas() { return canvas_; }

    // The water behind everything at row y: bright under the surface,
    // deepening towards the floor.
    Colour water(double y) const {
        static const struct {
            double at;
            Colour c;
        } stops[] = {{0.00, {0.44, 0.76, 0.82}}, {0.22, {0.22, 0.54, 0.66}}, {0.45, {0.12, 0.39, 0.53}},
                     {0.62, {0.09, 0.31, 0.44}}, {1.00, {0.05, 0.20, 0.31}}};
        const double t = y / h_;
        for (size_t i = 1; i < std::size(stops); ++i) {
            if (t <= stops[i].at) {
                const double k = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
                return mixColour(stops[i - 1].c, stops[i].c, smoothUnit(k));
            }
        }
        return stops[std::size(stops) - 1].c;
    }

    // A lit surface: wrapped diffuse light from the sun, the water's blue
    // from all around, a soft highlight and a rim of light on the edges
    // that turn away from the viewer, as on the creatures.
    Colour shade(Colour base, Vec n, double gloss, double occlusion) const {
        const double diffuse = std::max(0.0, (dotv(n, kLight) + 0.35) / 1.35);
        const Colour ambient{0.30, 0.42, 0.50};
        Colour c = base * (ambient * (0.55 * occlusion) + Colour{1.0, 0.98, 0.92} * (0.80 * diffuse));
        const Vec half = normalise({kLight.x, kLight.y, kLight.z + 1.0});
        const double spec = std::pow(std::max(0.0, dotv(n, half)), 24.0) * gloss;
        const double rim = std::pow(1.0 - std::max(0.0, n.z), 3.0) * std::max(0.0, n.y + 0.3) * 0.25;
        return c + Colour{1, 1, 0.95} * spec + Colour{0.55, 0.80, 0.85} * rim;
    }

    // How much of an object's colour the water leaves at distance d (1 the
    // nearest things, larger further away).
    static double clarity(double d) { return std::exp(-0.2 * (d - 1.0)); }

    Colour hazed(Colour c, double d, double y) const { return mixColour(water(y), c, clarity(d)); }

    void paintWater() {
        const ValueNoise swirl(11);
        for (int y = 0; y < h_; ++y) {
            const Colour base = water(y);
            for (int x = 0; x < w_; ++x) {
                // The glow of the sun through the surface, upper left.
                const double gx = (x - 0.32 * w_) / (0.55 * w_), gy = (y + 0.15 * h_) / (0.6 * h_);
                const double glow = std::exp(-(gx * gx + gy * gy));
                // Faint clouds of plankton keep the water from looking flat.
                const double cloud = swirl.fractal(x / (260.0 * px_), y / (180.0 * px_), 4) - 0.5;
                Colour c = base + Colour{0.20, 0.22, 0.16} * (0.55 * glow) + Colour{0.03, 0.05, 0.05} * cloud;
                canvas_.set(x, y, c);
            }
        }
    }

    // Shafts of light slanting down from the surface, fading with depth.
    void paintShafts() {
        ArtRandom rng("aquarium reef shafts");
        for (int i = 0; i < 7; ++i) {
            const double top = rng.uniform(0.05, 0.85) * w_;
            const double lean = rng.uniform(0.12, 0.22);  // across per down
            const double width = rng.uniform(0.025, 0.07) * w_;
            const double strength = rng.uniform(0.05, 0.10);
            const double reach = rng.uniform(0.45, 0.70) * h_;
            for (int y = 0; y < static_cast<int>(reach); ++y) {
                const double centre = top + lean * y;
                const double half = width * (1.0 + 1.5 * y / reach);
                const double fade = strength * std::pow(1.0 - y / reach, 1.5);
                const int from = std::max(0, static_cast<int>(centre - half)), to = std::min(w_ - 1, static_cast<int>(centre + half));
                for (int x = from; x <= to; ++x) {
                    const double k = 1.0 - std::fabs(x - centre) / half;
                    const Colour c = canvas_.at(x, y) + Colour{0.9, 0.95, 0.85} * (fade * smoothUnit(k));
                    canvas_.set(x, y, c);
                }
            }
        }
    }

    double horizon() const { return 0.60 * h_; }

    // The sand from the horizon down: combed into ripples by the current,
    // netted with the bright lines the surface's waves focus onto it, and
    // lost in the water towards the horizon.
    void paintSand() {
        const ValueNoise warp(21), grain(22), light(23), light2(24), patches(25);
        const double hz = horizon();
        for (int y = static_cast<int>(hz); y < h_; ++y) {
            const double down = (y + 0.5 - hz) / (h_ - hz);
            const double d = 0.9 / std::max(down, 0.012);  // distance into the tank
            // How many world units one pixel spans here: detail finer than a
            // pixel is faded out instead of sparkling.
            const double unitsPerPixel = d * d / (0.9 * (h_ - hz));
            const double rippleFade = clampUnit(1.6 - 10.0 * unitsPerPixel / 0.45);
            const double causticFade = clampUnit(1.4 - 10.0 * unitsPerPixel / 0.6);
            for (int x = 0; x < w_; ++x) {
                const double X = (x + 0.5 - 0.5 * w_) / (0.5 * w_) * d * 1.3, Z = d;
                Colour sand = mixColour(Colour{0.82, 0.74, 0.56}, Colour{0.70, 0.62, 0.47},
                                        patches.fractal(X * 0.35, Z * 0.5, 3));
                const double phase = Z * 7.0 + X * 1.2 + 5.0 * warp.fractal(X * 0.4, Z * 0.4, 3);
                const double ripple = std::cos(phase) * rippleFade;  // the slope facing the light
                const double speck = (grain.at(x / (1.7 * px_), y / (1.7 * px_)) - 0.5) * 0.10;
                double lit = 0.92 + 0.16 * ripple + speck;
                // Caustics: thin bright lines where two noise fields cross zero together.
                const double c1 = 1.0 - std::fabs(light.fractal(X * 0.9, Z * 1.1, 2) * 2 - 1);
                const double c2 = 1.0 - std::fabs(light2.fractal(X * 0.9 + 3.1, Z * 1.1 - 1.7, 2) * 2 - 1);
                const double caustic = std::pow(c1, 10.0) * 0.8 + std::pow(c2, 14.0) * 0.6;
                Colour c = sand * lit + Colour{1.0, 0.97, 0.82} * (0.35 * caustic * causticFade);
                canvas_.set(x, y, hazed(c, d, y));
            }
        }
    }

    // Ridges of far rock along the horizon, bluer and dimmer with distance.
    void paintRidges() {
        const ValueNoise profile(31), texture(32);
        const double hz = horizon();
        const struct {
            double distance, height, base, frequency;
        } layers[] = {{9.0, 0.12, 0.004, 2.5}, {6.5, 0.09, 0.012, 3.5}, {4.8, 0.06, 0.024, 5.0}};
        for (size_t li = 0; li < std::size(layers); ++li) {
            const auto& layer = layers[li];
            const double base = hz + layer.base * h_;
            auto topAt = [&](double x) {
                const double t = x / w_;
                const double n = profile.fractal(t * layer.frequency + 13.0 * li, 5);
                const double mound = std::exp(-std::pow((t - (li == 1 ? 0.78 : li == 0 ? 0.3 : 0.55)) / 0.16, 2));
                return base - layer.height * h_ * (0.2 + 0.8 * n) * (0.6 + 0.6 * mound);
            };
            for (int x = 0; x < w_; ++x) {
                const double top = topAt(x + 0.5);
                const double slope = (topAt(x + 24.5 * px_) - topAt(x - 23.5 * px_)) / (48.0 * px_);
                const int from = std::max(0, static_cast<int>(std::floor(top)));
                for (int y = from; y < static_cast<int>(base + 0.03 * h_) && y < h_; ++y) {
                    const double inside = (y + 0.5 - top) / std::max(1.0, base - top);
                    const Vec n = normalise({-slope * 1.5, 1.0 - 0.9 * clampUnit(inside * 1.5), 0.8});
                    const double grainy = texture.fractal(x / (70.0 * px_), y / (30.0 * px_), 5);
                    const Colour rock = mixColour(Colour{0.42, 0.46, 0.44}, Colour{0.55, 0.52, 0.46}, grainy);
                    Colour c = shade(rock, n, 0.05, 1.0 - 0.5 * clampUnit(inside));
                    c = hazed(c, layer.distance, y);
                    // The ridge's foot melts into the sand.
                    const double foot = smoothUnit((y - base + 0.01 * h_) / (0.04 * h_));
                    const double edge = clampUnit(y + 1.0 - top);
                    canvas_.blend(x, y, c, edge * (1.0 - foot));
                }
            }
        }
    }

    // A soft dark patch on the sand under something resting on it.
    void paintShadow(double cx, double cy, double rx, double ry, double strength) {
        for (int y = std::max(0, static_cast<int>(cy - ry)); y < std::min(h_, static_cast<int>(cy + ry) + 1); ++y) {
            for (int x = std::max(0, static_cast<int>(cx - rx)); x < std::min(w_, static_cast<int>(cx + rx) + 1); ++x) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                const double k = 1.0 - std::sqrt(u * u + v * v);
                if (k <= 0) continue;
                canvas_.blend(x, y, canvas_.at(x, y) * 0.45, strength * smoothUnit(k * 1.6));
            }
        }
    }

    // A boulder half sunk in the sand: a lumpy dome, mottled, with patches
    // of pink coralline crust and green weed on its lit top.
    void paintBoulder(double cx, double base, double rx, double ry, double d, uint32_t seed) {
        const ValueNoise lumps(seed), mottle(seed + 1), crust(seed + 2);
        paintShadow(cx + 0.08 * rx, base, rx * 1.25, ry * 0.22, 0.6 * clarity(d));
        const int top = std::max(0, static_cast<int>(base - ry * 1.25));
        for (int y = top; y < std::min(h_, static_cast<int>(base) + 2); ++y) {
            for (int x = std::max(0, static_cast<int>(cx - rx * 1.3)); x < std::min(w_, static_cast<int>(cx + rx * 1.3)); ++x) {
                const double u = (x + 0.5 - cx) / rx, v = (base - y - 0.5) / ry;  // v up from the sand
                const double angle = std::atan2(v, u);
                const double reach = 1.0 + 0.16 * (lumps.fractal(angle * 1.3 + 4.0, 3) - 0.5) * 2.0;
                const double r = std::sqrt(u * u + v * v) / reach;
                const double coverage = clampUnit((1.0 - r) * rx * reach + 0.5) * clampUnit(base - y + 0.5);
                if (coverage <= 0) continue;
                const double height = std::sqrt(std::max(0.0, 1.0 - r * r));
                // Bumps on the surface tilt its normal.
                constexpr double e = 0.004;
                const double f0 = lumps.fractal(u * 5.0, v * 5.0, 5);
                const double bx = (lumps.fractal((u + e) * 5.0, v * 5.0, 5) - f0) / e;
                const double by = (lumps.fractal(u * 5.0, (v + e) * 5.0, 5) - f0) / e;
                const Vec n = normalise({u / reach - bx * 0.05, v / reach * (rx / ry) - by * 0.05, height * 1.1});
                const double m = mottle.fractal(u * 6.0, v * 6.0, 5);
                Colour stone = mixColour(Colour{0.48, 0.45, 0.42}, Colour{0.66, 0.62, 0.55}, m);
                const double crustAmount = smoothUnit((crust.fractal(u * 5.0, v * 5.0, 5) - 0.58) * 5.0);
                stone = mixColour(stone, Colour{0.74, 0.52, 0.56}, 0.45 * crustAmount);
                const double weed = smoothUnit((n.y - 0.55) * 3.0) * smoothUnit((mottle.fractal(u * 7.0 + 3.3, v * 7.0, 3) - 0.45) * 4.0);
                stone = mixColour(stone, Colour{0.36, 0.56, 0.30}, 0.7 * weed);
                const double occlusion = 0.55 + 0.45 * clampUnit(v * 1.5);
                Colour c = shade(stone, n, 0.08, occlusion) * (0.75 + 0.25 * clampUnit(v * 3.0));
                // Sand drifted against its foot.
                const double drift = 1.0 - smoothUnit(v * 7.0 + (mottle.at(u * 3.0) - 0.5) * 1.5);
                c = mixColour(c, canvas_.at(x, y), 0.8 * drift);
                canvas_.blend(x, y, hazed(c, d, y), coverage);
            }
        }
    }

    // A dome of brain coral: ridges meandering over a rounded head.
    void paintBrainCoral(double cx, double base, double rx, double ry, double d, uint32_t seed) {
        const ValueNoise meander(seed), tint(seed + 1);
        paintShadow(cx, base, rx * 1.2, ry * 0.2, 0.55 * clarity(d));
        for (int y = std::max(0, static_cast<int>(base - ry * 1.05)); y < std::min(h_, static_cast<int>(base) + 1); ++y) {
            for (int x = std::max(0, static_cast<int>(cx - rx * 1.05)); x < std::min(w_, static_cast<int>(cx + rx * 1.05)); ++x) {
                const double u = (x + 0.5 - cx) / rx, v = (base - y - 0.5) / ry;
                const double r = std::sqrt(u * u + v * v);
                const double coverage = clampUnit((1.0 - r) * rx + 0.5) * clampUnit(base - y + 0.5);
                if (coverage <= 0) continue;
                const double height = std::sqrt(std::max(0.0, 1.0 - r * r));
                const double wave = 5.0 * meander.fractal(u * 2.2, v * 2.2, 3);
                const double groove = std::sin(u * 14.0 + wave * 4.0 + v * 6.0);
                const double ridge = groove * std::fabs(groove);
                const Vec n = normalise({u + 0.25 * std::cos(u * 14.0 + wave * 4.0) * ridge, v * (rx / ry), height * 1.2});
                Colour coral = mixColour(Colour{0.80, 0.72, 0.42}, Colour{0.62, 0.70, 0.40}, tint.fractal(u * 2, v * 2, 3));
                coral = coral * (0.78 + 0.22 * ridge);
                Colour c = shade(coral, n, 0.12, 0.6 + 0.4 * clampUnit(v * 1.6));
                canvas_.blend(x, y, hazed(c, d, y), coverage);
            }
        }
    }

    // A branching coral grown from `base`: tapered round branches that fork
    // as they rise, pale at their growing tips.
    void paintBranchingCoral(double x, double base, double size, Colour body, Colour tips, double d, const char* seed) {
        ArtRandom rng(seed);
        paintShadow(x, base, size * 0.55, size * 0.06, 0.5 * clarity(d));
        canvas_.beginSolid();
        struct Branch {
            double x, y, angle, length, radius;
            int depth;
        };
        std::vector<Branch> todo;
        const int stems = 3 + static_cast<int>(rng.uniform(0, 2.99));
        for (int i = 0; i < stems; ++i)
            todo.push_back({x + rng.uniform(-0.08, 0.08) * size, base, rng.uniform(-0.55, 0.55), size * rng.uniform(0.22, 0.3),
                            size * 0.055, 4});
        while (!todo.empty()) {
            const Branch b = todo.back();
            todo.pop_back();
            const double ex = b.x + b.length * std::sin(b.angle), ey = b.y - b.length * std::cos(b.angle);
            const double end = b.radius * 0.78;
            const double depth0 = 4 - b.depth, depth1 = 5 - b.depth;
            canvas_.forCapsule(b.x, b.y, b.radius, ex, ey, end, [&](int px, int py, const PartHit& hit) {
                const double growth = (depth0 + hit.along * (depth1 - depth0)) / 5.0;  // 0 at the foot, 1 at the tips
                const Colour base2 = mixColour(body, tips, smoothUnit((growth - 0.55) * 2.2));
                const Vec n{hit.nx, hit.ny, hit.nz};
                const double occlusion = 0.5 + 0.5 * growth;
                const Colour c = hazed(shade(base2, n, 0.15, occlusion), d, py);
                canvas_.solidPixel(px, py, b.radius * hit.nz - (py - base) * 0.001, c, hit.coverage);
            });
            if (b.depth == 0) continue;
            const int forks = rng.chance(0.35) ? 3 : 2;
            for (int k = 0; k < forks; ++k) {
                const double turn = (k - (forks - 1) / 2.0) * rng.uniform(0.35, 0.6) + rng.uniform(-0.1, 0.1);
                todo.push_back({ex, ey, b.angle * 0.8 + turn, b.length * rng.uniform(0.7, 0.85), end, b.depth - 1});
            }
        }
    }

    // A sea fan: a flat lace of fine branches spreading from one stalk.
    void paintSeaFan(double x, double base, double size, double lean, Colour colour, double d, const char* seed) {
        ArtRandom rng(seed);
        struct Twig {
            double x, y, angle, length, radius;
            int depth;
        };
        std::vector<Twig> todo{{x, base, lean, size * 0.16, size * 0.018, 7}};
        while (!todo.empty()) {
            const Twig t = todo.back();
            todo.pop_back();
            const double ex = t.x + t.length * std::sin(t.angle), ey = t.y - t.length * std::cos(t.angle);
            canvas_.forCapsule(t.x, t.y, t.radius, ex, ey, t.radius * 0.85, [&](int px, int py, const PartHit& hit) {
                const Vec n{hit.nx, hit.ny, hit.nz};
                const Colour c = hazed(shade(colour, n, 0.1, 0.9), d, py);
                canvas_.blend(px, py, c, hit.coverage * 0.92);
            });
            if (t.depth == 0) continue;
            const int forks = 2;
            for (int k = 0; k < forks; ++k) {
                const double spread = (k == 0 ? -1 : 1) * rng.uniform(0.2, 0.45);
                todo.push_back({ex, ey, t.angle * 0.9 + spread, t.length * rng.uniform(0.78, 0.92),
                                std::max(0.7 * px_, t.radius * 0.8), t.depth - 1});
            }
        }
    }

    // A stalk of kelp rising from the floor, swaying, with long leaves
    // along it; lit through from the surface, so its upper part glows.
    void paintKelp(double x, double base, double height, double width, double sway, Colour colour, double d,
                   double phase) {
        ArtRandom rng("kelp" + std::to_string(static_cast<int>(x)));
        auto stalkAt = [&](double t, double* sx, double* sy) {
            *sx = x + sway * std::sin(t * 2.4 + phase) * t + 0.3 * sway * std::sin(t * 7.0 + phase);
            *sy = base - height * t;
        };
        auto leafColour = [&](double t, const PartHit& hit, int py) {
            const Vec n = normalise({hit.nx * 0.3, hit.ny * 0.3 + 0.3, 1.0});
            Colour c = shade(colour, n, 0.06, 0.85) + Colour{0.30, 0.32, 0.08} * (0.45 * t * t);
            return hazed(c * (0.9 + 0.1 * hit.nz), d, py);
        };
        canvas_.beginSolid();
        const int segments = 48;
        for (int i = 0; i < segments; ++i) {
            const double t0 = static_cast<double>(i) / segments, t1 = static_cast<double>(i + 1) / segments;
            double x0, y0, x1, y1;
            stalkAt(t0, &x0, &y0);
            stalkAt(t1, &x1, &y1);
            const double r0 = width * 0.35 * (1.0 - 0.5 * t0), r1 = width * 0.35 * (1.0 - 0.5 * t1);
            canvas_.forCapsule(x0, y0, r0, x1, y1, r1, [&](int px, int py, const PartHit& hit) {
                canvas_.solidPixel(px, py, r0 * hit.nz, leafColour(t0, hit, py) * 0.85, hit.coverage);
            });
        }
        // Leaves: tapered blades that leave the stalk upwards, alternating sides.
        for (int k = 0; k < 22; ++k) {
            const double t = 0.10 + 0.86 * k / 22.0 + rng.uniform(-0.02, 0.02);
            double sx, sy;
            stalkAt(t, &sx, &sy);
            const double side = (k % 2 == 0) ? 1.0 : -1.0;
            const double length = height * rng.uniform(0.16, 0.24) * (1.1 - 0.4 * t);
            const double angle = side * rng.uniform(0.25, 0.5);
            const double broad = width * rng.uniform(0.45, 0.65);
            const int pieces = 10;
            double lx = sx, ly = sy, lr = 0.3;
            for (int j = 1; j <= pieces; ++j) {
                const double u = static_cast<double>(j) / pieces;
                const double bend = angle * (1.0 - 0.6 * u);
                const double nx = sx + length * u * std::sin(bend) + side * 0.1 * length * std::sin(u * 5 + phase);
                const double ny = sy - length * u * std::cos(bend);
                const double ru = broad * std::pow(std::sin(kPi * std::min(1.0, (u - 0.5 / pieces) * 1.05)), 0.7) + 0.3;
                const double tu = t + 0.1 * u;
                canvas_.forCapsule(lx, ly, lr, nx, ny, ru, [&](int px, int py, const PartHit& hit) {
                    canvas_.solidPixel(px, py, broad * hit.nz, leafColour(tu, hit, py), hit.coverage);
                });
                lx = nx;
                ly = ny;
                lr = ru;
            }
        }
    }

    // Tube sponges: a cluster of upright round tubes, open at the top.
    void paintSponges(double x, double base, double size, Colour colour, double d, const char* seed) {
        ArtRandom rng(seed);
        paintShadow(x, base, size * 0.4, size * 0.05, 0.5 * clarity(d));
        canvas_.beginSolid();
        const ValueNoise pores(77);
        const int tubes = 4;
        for (int i = 0; i < tubes; ++i) {
            const double bx = x + (i - 1.5) * size * 0.12 + rng.uniform(-0.02, 0.02) * size;
            const double tall = size * rng.uniform(0.35, 0.75);
            const double lean = rng.uniform(-0.12, 0.12) + (i - 1.5) * 0.12;
            const double r = size * rng.uniform(0.055, 0.075);
            const Colour own = mixColour(colour, Colour{0.85, 0.45, 0.20}, rng.uniform(0, 0.6));
            const double tx = bx + tall * std::sin(lean), ty = base - tall * std::cos(lean);
            // A vase: narrow at the foot, widening to the lip.
            canvas_.forCapsule(bx, base, r * 0.65, tx, ty, r, [&](int px, int py, const PartHit& hit) {
                const Vec n = normalise({hit.nx, hit.ny * 0.4, hit.nz});
                const double pit = smoothUnit((pores.at(px / (3.0 * px_), py / (3.0 * px_)) - 0.62) * 6.0);
                const Colour skin = own * (1.0 - 0.35 * pit);
                const Colour c = hazed(shade(skin, n, 0.15, 0.5 + 0.5 * hit.along), d, py);
                canvas_.solidPixel(px, py, r * hit.nz + i * 0.01, c, hit.coverage);
            });
            // The open mouth: a dark ellipse with a lit lip.
            for (int py = static_cast<int>(ty - r); py <= static_cast<int>(ty + r); ++py) {
                for (int px = static_cast<int>(tx - r); px <= static_cast<int>(tx + r); ++px) {
                    if (!canvas_.inside(px, py)) continue;
                    const double u = (px + 0.5 - tx) / (r * 0.85), v = (py + 0.5 - ty) / (r * 0.35);
                    const double k = 1.0 - std::sqrt(u * u + v * v);
                    if (k <= 0) continue;
                    const Colour inside = hazed(own * 0.22, d, py);
                    canvas_.blend(px, py, inside, clampUnit(k * r * 0.35));
                }
            }
        }
    }

    // Pebbles and broken shells strewn on the sand, rounder and larger nearer.
    void paintPebbles() {
        ArtRandom rng("aquarium reef pebbles");
        const double hz = horizon();
        for (int i = 0; i < 150; ++i) {
            // Strewn in a few drifts rather than evenly.
            const double clump = static_cast<double>(i % 6);
            const double down = std::clamp(0.35 + 0.12 * clump + rng.uniform(-0.12, 0.12), 0.08, 1.0);
            const double y = hz + down * (h_ - hz);
            const double d = 0.9 / std::max(down, 0.012);
            const double x = std::fmod(0.17 + 0.41 * clump + rng.uniform(-0.09, 0.09) + 1.0, 1.0) * w_;
            const double r = rng.uniform(2.0, 7.0) * px_ * down * 1.6 + 0.6;
            const Colour base = mixColour(Colour{0.62, 0.56, 0.48}, Colour{0.95, 0.92, 0.86}, rng.uniform(0, 1));
            canvas_.forCapsule(x - r * 0.4, y, r * 0.7, x + r * 0.4, y, r * 0.7, [&](int px, int py, const PartHit& hit) {
                const Vec n = normalise({hit.nx, hit.ny * 1.6, hit.nz});
                canvas_.blend(px, py, hazed(shade(base, n, 0.3, 0.8), d, py), hit.coverage);
            });
        }
    }

    void paint() {
        paintWater();
        paintShafts();
        paintSand();
        paintRidges();

        const double hz = horizon();
        auto floorAt = [&](double depth) { return hz + 0.9 / depth * (h_ - hz); };
        // Far: small hazy heads of coral and stone.
        paintBoulder(0.30 * w_, floorAt(3.6), 0.05 * w_, 0.04 * w_, 3.6, 101);
        paintBrainCoral(0.36 * w_, floorAt(3.3), 0.03 * w_, 0.022 * w_, 3.3, 102);
        paintBranchingCoral(0.66 * w_, floorAt(3.0), 0.09 * w_, {0.80, 0.55, 0.65}, {0.95, 0.85, 0.88}, 3.0,
                            "far coral");
        paintSeaFan(0.58 * w_, floorAt(2.8), 0.20 * w_, 0.15, {0.70, 0.35, 0.55}, 2.8, "far fan");
        paintPebbles();

        // Left: kelp against the edge, a sea fan, a big boulder with corals.
        const Colour kelp{0.46, 0.52, 0.22};
        paintKelp(0.03 * w_, h_ * 1.0, 0.95 * h_, 0.012 * w_, 0.05 * w_, kelp, 1.6, 0.3);
        paintKelp(0.10 * w_, h_ * 0.98, 0.75 * h_, 0.010 * w_, -0.04 * w_, kelp, 1.9, 1.7);
        paintSeaFan(0.17 * w_, floorAt(1.9), 0.34 * w_, -0.25, {0.78, 0.30, 0.40}, 1.9, "left fan");
        paintBoulder(0.14 * w_, floorAt(1.25), 0.15 * w_, 0.12 * w_, 1.25, 111);
        paintBranchingCoral(0.22 * w_, floorAt(1.2) - 0.10 * w_, 0.16 * w_, {0.92, 0.52, 0.30}, {1.0, 0.86, 0.62}, 1.2,
                            "left coral");
        paintBrainCoral(0.33 * w_, floorAt(1.1), 0.06 * w_, 0.045 * w_, 1.1, 112);

        // Middle: a low head of branching coral on open sand.
        paintBranchingCoral(0.50 * w_, floorAt(1.5), 0.13 * w_, {0.62, 0.48, 0.80}, {0.92, 0.86, 0.98}, 1.5,
                            "middle coral");
        paintBoulder(0.58 * w_, floorAt(1.05), 0.05 * w_, 0.03 * w_, 1.05, 121);

        // Right: a stack of boulders with sponges and a branching coral, kelp at the edge.
        paintKelp(0.93 * w_, h_ * 1.0, 0.85 * h_, 0.011 * w_, -0.05 * w_, kelp, 1.7, 2.4);
        paintSeaFan(0.86 * w_, floorAt(1.8), 0.28 * w_, 0.3, {0.85, 0.55, 0.30}, 1.8, "right fan");
        paintBoulder(0.80 * w_, floorAt(1.35), 0.17 * w_, 0.13 * w_, 1.35, 131);
        paintBoulder(0.68 * w_, floorAt(1.15), 0.08 * w_, 0.06 * w_, 1.15, 132);
        paintSponges(0.88 * w_, floorAt(1.12), 0.22 * w_, {0.95, 0.62, 0.22}, 1.12, "right sponges");
        paintBranchingCoral(0.74 * w_, floorAt(1.35) - 0.12 * w_, 0.12 * w_, {0.85, 0.36, 0.42}, {1.0, 0.75, 0.72}, 1.35,
                            "right coral");
        paintKelp(0.985 * w_, h_ * 1.02, 0.7 * h_, 0.012 * w_, -0.03 * w_, kelp, 1.3, 4.0);
    }

private:
    PaintCanvas canvas_;
    int w_, h_;
    double px_;  // pixels per pixel of a 2048-wide picture
};

void drawReef(cairo_t* cr, int width, int, int) {
    Reef reef(width, width * 3 / 4);
    reef.paint();
    reef.canvas().copyTo(cairo_get_target(cr));
}

}  // namespace

std::vector<ArtworkPicture> aquariumBackdropArtwork() {
    return {{"aquarium", "sea_floor", 2048, 2048, AlphaStorage::Straight, 0, drawReef}};
}

}  // namespace lumora_art
