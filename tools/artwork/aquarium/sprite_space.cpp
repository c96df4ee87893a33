// SPDX-License-Identifier: MIT
#include "sprite_space.h"

#include <algorithm>

namespace lumora_art::aquarium {

namespace {

// Light falls from above the water and a little from the front, never from
// one side: a creature heading left is the same picture mirrored, and must
// look lit the same way.
const Vec3 kLight = normalized({0.0, 1.0, 0.55});
const Vec3 kHalfway = normalized(kLight + Vec3{0, 0, 1});

}  // namespace

Camera::Camera(const View& view)
    : view_(view),
      cy_(std::cos(radians(view.yaw))),
      sy_(std::sin(radians(view.yaw))),
      cp_(std::cos(radians(view.pitch))),
      sp_(std::sin(radians(view.pitch))),
      ce_(std::cos(radians(view.elevation))),
      se_(std::sin(radians(view.elevation))),
      cr_(std::cos(radians(view.roll))),
      sr_(std::sin(radians(view.roll))) {}

Vec3 Camera::toViewer(Vec3 p) const {
    // Roll about the long axis, pitch the nose up, then turn about the vertical.
    const Vec3 r{p.x, p.y * cr_ - p.z * sr_, p.y * sr_ + p.z * cr_};
    const Vec3 q{r.x * cp_ - r.y * sp_, r.x * sp_ + r.y * cp_, r.z};
    const double x = q.x * cy_ - q.z * sy_;
    const double towards = q.x * sy_ + q.z * cy_;
    // Seen from above: what is nearer the viewer sits lower in the picture.
    return {x, q.y * ce_ - towards * se_, towards * ce_ + q.y * se_};
}

Projected Camera::project(Vec3 p) const {
    const Vec3 v = toViewer(p);
    return {view_.centreX + v.x * view_.scale, view_.centreY - v.y * view_.scale, v.z};
}

Rgb Camera::shade(Rgb base, Vec3 normal, double shininess, double gloss) const {
    const Vec3 n = normalized(toViewer(normal));
    const double diffuse = std::max(0.0, dot(n, kLight));
    // Light scattered up from the sand keeps the belly from going black.
    const double bounce = std::max(0.0, -n.y) * 0.18;
    const double rim = std::pow(1.0 - std::clamp(n.z, 0.0, 1.0), 3.0) * 0.25;
    const double lit = 0.38 + 0.72 * diffuse + bounce - rim;
    const double specular = gloss * std::pow(std::max(0.0, dot(n, kHalfway)), shininess);
    auto channel = [&](double c) { return std::clamp(c * lit + specular, 0.0, 1.0); };
    return {channel(base.r), channel(base.g), channel(base.b)};
}

bool transformToDisc(cairo_t* cr, const Camera& camera, Vec3 centre, Vec3 u, Vec3 v) {
    const Projected c = camera.project(centre);
    const Projected pu = camera.project(centre + u);
    const Projected pv = camera.project(centre + v);
    const double det = (pu.x - c.x) * (pv.y - c.y) - (pu.y - c.y) * (pv.x - c.x);
    if (std::fabs(det) < 0.05) return false;
    cairo_matrix_t m;
    cairo_matrix_init(&m, pu.x - c.x, pu.y - c.y, pv.x - c.x, pv.y - c.y, c.x, c.y);
    cairo_transform(cr, &m);
    return true;
}

void setRgba(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

}  // namespace lumora_art::aquarium
