// SPDX-License-Identifier: MIT
// The sea horse: an upright body of bony rings on a curved spine, from the
// tube of its snout over the crowned head and the bulging chest down to a
// tail that curls forward. It is moved by the flutter of its dorsal fin and
// the little fins behind its head.

#include <algorithm>
#include <vector>

#include "creature_art.h"
#include "fin_membrane.h"
#include "body_tube.h"

namespace lumora_art::aquarium {

namespace {

struct SpinePoint {
    double x, y;
};

// Catmull-Rom through the control points, t from 0 to 1 over them all.
SpinePoint along(const std::vector<SpinePoint>& p, double t) {
    const int segments = static_cast<int>(p.size()) - 1;
    const double f = std::clamp(t, 0.0, 1.0) * segments;
    const int i = std::min(segments - 1, static_cast<int>(f));
    const double u = f - i;
    const SpinePoint& p0 = p[std::max(0, i - 1)];
    const SpinePoint& p1 = p[i];
    const SpinePoint& p2 = p[i + 1];
    const SpinePoint& p3 = p[std::min(segments, i + 2)];
    auto cr = [u](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u + (-a + 3 * b - 3 * c + d) * u * u * u);
    };
    return {cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)};
}

std::vector<SpinePoint> controlPoints(const Pose& pose) {
    // Snout tip to tail tip. The nod tips the head; the curl winds the tail.
    const double nod = pose.mouth * 0.06;
    std::vector<SpinePoint> p = {
        {0.40, 0.61 + nod}, {0.31, 0.60 + nod * 0.7}, {0.21, 0.60 + nod * 0.3}, {0.10, 0.60},
        {0.00, 0.50}, {-0.04, 0.34}, {0.02, 0.16}, {0.05, -0.02}, {0.00, -0.20}, {-0.07, -0.36},
    };
    // The tail curls forward into a spiral; `curl` winds it tighter.
    const double cx = 0.05, cy = -0.56;
    const double turns = 1.15 + 0.35 * pose.curl;
    for (int k = 1; k <= 7; ++k) {
        const double t = k / 7.0;
        const double angle = kPi * (1.0 - 0.05) + t * turns * 2 * kPi * 0.55;
        const double r = 0.2 * (1 - 0.72 * t);
        p.push_back({cx + r * std::cos(angle), cy - r * std::sin(angle) * 0.95});
    }
    return p;
}

double halfThickness(double s) {
    // Snout, head, neck, chest, tail.
    if (s < 0.1) return 0.028 + 0.01 * s / 0.1;
    if (s < 0.19) return mix(0.038, 0.1, smoothstep((s - 0.1) / 0.09));
    if (s < 0.27) return mix(0.1, 0.065, smoothstep((s - 0.19) / 0.08));
    if (s < 0.4) return mix(0.06, 0.115, smoothstep((s - 0.27) / 0.13));
    if (s < 0.55) return mix(0.115, 0.07, smoothstep((s - 0.4) / 0.15));
    return 0.07 * std::pow(1 - (s - 0.55) / 0.45, 1.1) + 0.006;
}

Rgb skin(double s, double a) {
    const double c = std::cos(a);
    Rgb base = c > 0 ? mixRgb({0.95, 0.62, 0.12}, {0.75, 0.38, 0.05}, c) : mixRgb({0.95, 0.62, 0.12}, {1.0, 0.82, 0.45}, -c);
    // Bony rings: a darker groove between plates, and white speckles.
    const double rings = 0.5 + 0.5 * std::cos(s * 2 * kPi * 34);
    base = mixRgb(base, {0.45, 0.2, 0.03}, 0.35 * std::pow(rings, 6) * (s > 0.22 ? 1 : 0));
    const double speckle = std::sin(s * 211.0) * std::sin(a * 13.0 + s * 40.0);
    return mixRgb(base, {1.0, 0.96, 0.85}, speckle > 0.82 ? 0.6 : 0.0);
}

struct SeaHorseShape {
    std::vector<SpinePoint> control;
    double sway;  // the lower body's swing in and out of the picture

    Vec3 spine(double s) const {
        const SpinePoint p = along(control, s);
        const double z = sway * std::pow(std::max(0.0, s - 0.3), 1.5);
        return {p.x, p.y, z};
    }
    Ring ring(double s) const {
        const Vec3 t = normalized(spine(std::min(1.0, s + 0.004)) - spine(std::max(0.0, s - 0.004)));
        const Vec3 z{0, 0, 1};
        const Vec3 side = normalized(z - t * dot(t, z));
        const Vec3 up = normalized(cross(t, side));
        const double h = halfThickness(s);
        // The chest is deeper than it is wide.
        const double w = h * (s > 0.27 && s < 0.55 ? 0.78 : 0.9);
        return {spine(s), up, side, h, w};
    }
};

}  // namespace

void drawSeaHorse(cairo_t* cr, int size, const Pose& pose) {
    View view;
    view.yaw = pose.yaw;
    view.pitch = pose.pitch;
    view.elevation = 8;
    view.centreX = size * 0.47;
    view.centreY = size * 0.5;
    view.scale = size * 0.5;
    const Camera camera(view);
    const double px = size / 512.0;
    SeaHorseShape horse{controlPoints(pose), 0.08 * std::sin(2 * kPi * pose.phase) * pose.amplitude};

    std::vector<Ring> rings;
    const int count = 150;
    for (int k = 0; k < count; ++k) rings.push_back(horse.ring(static_cast<double>(k) / (count - 1)));
    // Close the snout.
    Ring tip = horse.ring(0.0);
    tip.centre = tip.centre + normalized(horse.spine(0.0) - horse.spine(0.01)) * 0.01;
    tip.height *= 0.5;
    tip.width *= 0.5;
    rings.insert(rings.begin(), tip);

    // The dorsal fin on the lower back ripples in waves along its edge.
    Membrane dorsal;
    dorsal.colour = {1.0, 0.78, 0.4};
    dorsal.edge = {0.85, 0.4, 0.05};
    dorsal.alpha = 0.7;
    const double f0 = 0.44, f1 = 0.6;
    auto backPoint = [&](double s, double out) {
        const Ring r = horse.ring(s);
        // Along the trunk a ring's "up" points at the sea horse's back.
        return r.centre + r.up * (r.height * 0.8 + out);
    };
    const int n = 20;
    for (int i = 0; i <= n; ++i) dorsal.outline.push_back(backPoint(f0 + (f1 - f0) * i / n, 0));
    for (int i = n; i >= 0; --i) {
        const double t = static_cast<double>(i) / n;
        const double ripple = 0.012 * std::sin(2 * kPi * (pose.finPhase * 3 - t * 2.5));
        const double height = 0.14 * std::pow(std::sin(kPi * (0.1 + 0.85 * t)), 0.6) * (1 + 0.25 * pose.flare);
        dorsal.outline.push_back(backPoint(f0 + (f1 - f0) * t, height + ripple) + Vec3{0, 0, ripple * 1.5});
    }
    for (int k = 1; k < 12; ++k) {
        const double t = k / 12.0;
        const double ripple = 0.012 * std::sin(2 * kPi * (pose.finPhase * 3 - t * 2.5));
        const double height = 0.14 * std::pow(std::sin(kPi * (0.1 + 0.85 * t)), 0.6) * (1 + 0.25 * pose.flare);
        dorsal.rays.push_back({backPoint(f0 + (f1 - f0) * t, 0), backPoint(f0 + (f1 - f0) * t, height + ripple)});
    }
    dorsal.root = backPoint((f0 + f1) / 2, 0);
    dorsal.normal = {0, 0, 1};
    drawMembrane(cr, camera, dorsal, px);

    SkinFinish finish;
    finish.gloss = 0.3;
    finish.shininess = 20;
    finish.outline = {0.35, 0.15, 0.02};
    drawTube(cr, camera, rings, [](double s, double a) { return skin(s, a); }, finish, 28);

    // The crown on the head and the spines along the back.
    cairo_save(cr);
    for (int k = 0; k < 5; ++k) {
        const double s = 0.2 + k * 0.012;
        const Ring r = horse.ring(s);
        const Vec3 base = ringPoint(r, 0);
        const Projected b = camera.project(base);
        const Projected t = camera.project(base + r.up * (0.035 + 0.01 * (k % 2)));
        cairo_move_to(cr, b.x - 3 * px, b.y);
        cairo_line_to(cr, t.x, t.y);
        cairo_line_to(cr, b.x + 3 * px, b.y);
        cairo_close_path(cr);
    }
    cairo_set_source_rgb(cr, 0.8, 0.45, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);

    // The pectoral fin behind the head flutters fast.
    for (bool near : {true}) {
        Membrane fin;
        const Ring r = horse.ring(0.27);
        const Vec3 root = ringPoint(r, kPi / 2 * (near ? 1 : -1));
        const Vec3 out = near ? r.side : r.side * -1.0;
        const double beat = std::sin(2 * kPi * pose.finPhase * 2);
        const Vec3 d1 = normalized(r.up * -0.6 + out * (0.5 + 0.4 * beat) + Vec3{-0.3, 0, 0});
        const Vec3 d2 = normalized(cross(d1, out));
        for (int i = 0; i <= 12; ++i) {
            const double u = i / 12.0;
            fin.outline.push_back(root + d1 * (0.07 * u) + d2 * (0.035 * std::sin(kPi * u)));
        }
        fin.outline.push_back(root);
        fin.root = root;
        fin.normal = d2;
        fin.colour = {1.0, 0.85, 0.55};
        fin.edge = {0.9, 0.45, 0.1};
        fin.alpha = 0.55;
        drawMembrane(cr, camera, fin, px);
    }

    // The eye, high on the head.
    const Ring head = horse.ring(0.16);
    const double a = 0.9;
    const Vec3 normal = ringNormal(head, a);
    if (camera.facing(normal) > 0.05) {
        const Vec3 centre = ringPoint(head, a);
        cairo_save(cr);
        const Vec3 t1 = normalized(horse.spine(0.17) - horse.spine(0.16));
        const Vec3 t2 = normalized(cross(normal, t1));
        if (transformToDisc(cr, camera, centre, t1 * 0.03, t2 * 0.03)) {
            cairo_arc(cr, 0, 0, 1.15, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.4, 0.18, 0.02, 0.8);
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 0.55, 0.75, 0.35);
            cairo_fill(cr);
            cairo_arc(cr, 0, 0, 0.55, 0, 2 * kPi);
            cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        const Projected c = camera.project(centre);
        cairo_arc(cr, c.x, c.y - 3 * px, 2.6 * px, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace lumora_art::aquarium
