// SPDX-License-Identifier: MIT
// The manta: a flat diamond of body and wings seen a little from above, the
// wing beat a wave running from the leading edge to the trailing edge, two
// curled head fins in front and a thin whip of a tail behind.

#include <algorithm>
#include <vector>

#include "body_tube.h"
#include "creature_art.h"

namespace lumora_art::aquarium {

namespace {

constexpr double kNose = 0.42, kTailBase = -0.42;

double spanAt(double s) {
    // Leading edge sweeps back to the wing tips at s = 0.42, the trailing
    // edge comes in concave to the tail.
    if (s < 0.42) return 0.95 * std::pow(std::sin(kPi / 2 * s / 0.42), 0.75) + 0.08 * (1 - s / 0.42);
    const double t = std::clamp((s - 0.42) / 0.58, 0.0, 1.0);
    return 0.95 * std::pow(1 - t, 1.6) + 0.03;
}

double thicknessAt(double s) { return 0.065 * std::pow(std::sin(kPi * std::clamp(s * 0.95 + 0.03, 0.0, 1.0)), 0.8) + 0.004; }

Rgb skin(double s, double a) {
    const double c = std::cos(a), sa = std::fabs(std::sin(a));
    if (c < 0) {
        // White belly with a grey rim.
        return mixRgb({0.92, 0.93, 0.95}, {0.35, 0.38, 0.45}, std::pow(sa, 8));
    }
    Rgb top = {0.2, 0.24, 0.32};
    // Pale shoulder markings behind the head: soft streaks that sweep back
    // from the middle of the back towards the wings, fading at both ends,
    // the way the chevron of a manta's back runs.
    const double along = s - (0.10 + 0.26 * sa);           // 0 on the streak's middle line
    const double across = std::exp(-std::pow(along / 0.08, 2));
    const double reach = smoothstep((sa - 0.18) / 0.14) * (1 - smoothstep((sa - 0.55) / 0.3));
    const double patch = across * reach * (1 - 0.35 * sa);
    top = mixRgb(top, {0.52, 0.56, 0.63}, 0.5 * patch);
    return mixRgb(top, {0.2, 0.24, 0.32}, 0.4 * std::pow(sa, 6));
}

}  // namespace

void drawManta(cairo_t* cr, int size, const Pose& pose) {
    View view;
    view.yaw = pose.yaw;
    view.elevation = 38;
    view.roll = -12 * pose.bend;
    view.centreX = size / 2.0;
    view.centreY = size * 0.5;
    view.scale = size * 0.44;
    const Camera camera(view);
    const double px = size / 512.0;
    const double beat = pose.amplitude;

    auto centreAt = [&](double s) {
        const double x = mix(kNose, kTailBase, s);
        // The body heaves a little against the wings.
        const double heave = -0.03 * beat * std::sin(2 * kPi * pose.phase);
        return Vec3{x, heave * std::sin(kPi * s), 0};
    };

    std::vector<Ring> rings;
    const int count = 90;
    for (int k = 0; k < count; ++k) {
        const double s = static_cast<double>(k) / (count - 1);
        Ring r;
        r.centre = centreAt(s);
        r.up = {0, 1, 0};
        r.side = {0, 0, 1};
        r.height = thicknessAt(s);
        r.width = spanAt(s);
        // The wave runs back along the chord: the leading edge leads.
        r.flex = 0.3 * beat * std::sin(2 * kPi * (pose.phase - 0.35 * s)) * std::pow(r.width / 0.95, 1.5);
        rings.push_back(r);
    }

    // The tail trails behind the body, drawn first: it lies under the wings' edge.
    {
        std::vector<Ring> tail;
        for (int k = 0; k <= 30; ++k) {
            const double t = k / 30.0;
            Ring r;
            r.centre = {kTailBase + 0.06 - 0.55 * t, -0.01 * t, 0.03 * std::sin(2 * kPi * (pose.phase - t))};
            r.up = {0, 1, 0};
            r.side = {0, 0, 1};
            r.height = 0.012 * (1 - t) + 0.002;
            r.width = r.height;
            tail.push_back(r);
        }
        SkinFinish f;
        f.outline = {0.05, 0.06, 0.08};
        drawTube(cr, camera, tail, [](double, double a) { return std::cos(a) > 0 ? Rgb{0.12, 0.14, 0.2} : Rgb{0.5, 0.5, 0.55}; }, f, 10);
    }

    SkinFinish finish;
    finish.gloss = 0.25;
    finish.shininess = 18;
    finish.outline = {0.04, 0.05, 0.07};
    drawTube(cr, camera, rings, [](double s, double a) { return skin(s, a); }, finish, 48);

    // The head fins: short curled horns either side of the mouth.
    for (int side = -1; side <= 1; side += 2) {
        std::vector<Ring> horn;
        for (int k = 0; k <= 14; ++k) {
            const double t = k / 14.0;
            const double curl = 0.5 + 0.3 * std::sin(2 * kPi * pose.finPhase);
            Ring r;
            r.centre = {kNose - 0.01 + 0.13 * t, -0.035 * t - curl * 0.05 * t * t, side * (0.11 + 0.02 * t)};
            r.up = {0, 1, 0};
            r.side = {0, 0, 1};
            r.height = 0.022 * (1 - 0.5 * t);
            r.width = 0.016 * (1 - 0.4 * t);
            horn.push_back(r);
        }
        SkinFinish f;
        f.outline = {0.04, 0.05, 0.07};
        drawTube(cr, camera, horn, [](double, double a) { return std::cos(a) > 0 ? Rgb{0.12, 0.15, 0.22} : Rgb{0.75, 0.77, 0.8}; }, f, 12);
    }

    // Eyes at the sides of the head.
    for (int side = -1; side <= 1; side += 2) {
        const Vec3 at{kNose - 0.06, 0.01, side * 0.115};
        const Vec3 normal = normalized({0.2, 0.3, static_cast<double>(side)});
        if (camera.facing(normal) <= 0.05) continue;
        const Projected p = camera.project(at);
        cairo_arc(cr, p.x, p.y, 6 * px, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.03, 0.03, 0.04);
        cairo_fill(cr);
        cairo_arc(cr, p.x - 1.8 * px, p.y - 1.8 * px, 1.8 * px, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
}

}  // namespace lumora_art::aquarium
