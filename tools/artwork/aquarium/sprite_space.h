// SPDX-License-Identifier: MIT
#pragma once
// The small 3-D world the creature sprites are drawn from: a creature is
// modelled in its own coordinates (x towards its nose, y up, z towards its
// near flank), turned by its pose, seen from slightly above, and flattened
// onto the sprite. Shading is worked out per vertex from a light above the
// tank.

#include <cairo.h>

#include <cmath>

namespace lumora_art::aquarium {

constexpr double kPi = 3.14159265358979323846;

inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline double smoothstep(double v) {
    v = clamp01(v);
    return v * v * (3 - 2 * v);
}
inline double mix(double a, double b, double t) { return a + (b - a) * t; }

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec3 normalized(Vec3 a) {
    const double n = std::sqrt(dot(a, a));
    return n > 1e-12 ? a * (1.0 / n) : Vec3{0, 1, 0};
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb mixRgb(Rgb a, Rgb b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }
inline Rgb scaleRgb(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// How the creature is turned and how the sprite sees it.
struct View {
    double yaw = 0;        // degrees about the vertical: 0 nose right, 90 nose at the viewer, 180 nose left
    double pitch = 0;      // degrees, nose up
    double roll = 0;       // degrees about the long axis, near flank down
    double elevation = 18;  // the viewer looks this many degrees down into the tank
    double centreX = 0, centreY = 0;  // sprite pixels of the model's origin
    double scale = 1;                  // sprite pixels per model unit
};

// A model point after the pose and the view: sprite pixels and a depth
// growing towards the viewer.
struct Projected {
    double x, y, depth;
};

class Camera {
public:
    explicit Camera(const View& view);

    // The model point or direction in viewer space (x right, y up, z towards the viewer).
    Vec3 toViewer(Vec3 p) const;
    Projected project(Vec3 p) const;
    // Lit colour of a surface of the given base colour and model-space normal.
    Rgb shade(Rgb base, Vec3 normal, double shininess, double gloss) const;
    // Whether a model-space normal faces the viewer (positive), in -1..1.
    double facing(Vec3 normal) const { return toViewer(normal).z; }
    const View& view() const { return view_; }

private:
    View view_;
    double cy_, sy_, cp_, sp_, ce_, se_, cr_, sr_;
};

// Sets a cairo matrix that maps the unit circle onto the projected ellipse
// spanned at `centre` by the model vectors u and v. False (and the matrix
// left alone) when the ellipse is seen edge-on.
bool transformToDisc(cairo_t* cr, const Camera& camera, Vec3 centre, Vec3 u, Vec3 v);

void setRgba(cairo_t* cr, Rgb c, double alpha);

}  // namespace lumora_art::aquarium
