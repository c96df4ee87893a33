// SPDX-License-Identifier: MIT
#include "below_water_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "night_sky.h"

namespace fireworks {

namespace {

constexpr float kSurfaceY = -1.0f;
constexpr float kShellDistance = 50;
constexpr int kSegments = 64;

// Straight up to this angle the sky is seen as it is; beyond, it is
// squeezed so the horizon lands on the window's rim.
constexpr double kTrueUpTo = 15;
constexpr double kSqueeze = 0.22;
constexpr double kSmoothing = 3;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A point at this angle from the zenith and azimuth, seen from the eye.
void eyeDirection(const float* eye, double angle, double azimuth, float* p) {
    const double a = radians(angle), z = radians(azimuth);
    p[0] = eye[0] + static_cast<float>(kShellDistance * std::sin(a) * std::cos(z));
    p[1] = eye[1] + static_cast<float>(kShellDistance * std::cos(a));
    p[2] = eye[2] + static_cast<float>(kShellDistance * std::sin(a) * std::sin(z));
}

}  // namespace

double SurfaceWindow::windowAngle(double airAngle) {
    // The smaller of the true angle and the squeezed one, blended smoothly.
    const double squeezed = kTrueUpTo + kSqueeze * (airAngle - kTrueUpTo);
    return -kSmoothing * std::log(std::exp(-airAngle / kSmoothing) + std::exp(-squeezed / kSmoothing));
}

void SurfaceWindow::map(float& x, float& y, float& z) const {
    // The direction in the air from the surface above the camera.
    const double ax = x - eye_[0], ay = y - kSurfaceY, az = z - eye_[2];
    const double along = std::sqrt(ax * ax + az * az);
    const double air = std::atan2(along, std::max(ay, 1e-4)) * 180 / std::numbers::pi;
    const double azimuth = std::atan2(az, ax);
    // The ripples bend the view a little, differently across the window.
    const double t = seconds_;
    const double wobble = 0.35 * std::sin(t * 1.3 + azimuth * 3 + air * 0.21) + 0.2 * std::sin(t * 2.1 - air * 0.37);
    const double water = radians(windowAngle(air) + wobble);
    const double ex = x - eye_[0], ey = y - eye_[1], ez = z - eye_[2];
    const double distance = std::sqrt(ex * ex + ey * ey + ez * ez);
    x = eye_[0] + static_cast<float>(distance * std::sin(water) * std::cos(azimuth));
    y = eye_[1] + static_cast<float>(distance * std::cos(water));
    z = eye_[2] + static_cast<float>(distance * std::sin(water) * std::sin(azimuth));
}

void drawWaterRoundWindow(const UnderwaterLight& light) {
    const double rim = SurfaceWindow::windowAngle(90);
    float haze[3];
    skyColour(0, haze);
    const float lift = 0.06f * light.flash;
    // Light scattered in the water is brightest at the rim and dies away outwards.
    const double rings[] = {rim, rim + 3, rim + 9, rim + 20, 89};
    const float glow[] = {0.75f, 0.42f, 0.2f, 0.08f, 0.03f};
    for (int r = 0; r + 1 < 5; ++r) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int s = 0; s <= kSegments; ++s) {
            const double azimuth = 360.0 * s / kSegments;
            for (int k = 0; k < 2; ++k) {
                const int ring = r + k;
                const float g = glow[ring];
                glColor3f(haze[0] * g * 0.5f + light.flashColour[0] * lift * g,
                          haze[1] * g * 0.9f + 0.01f + light.flashColour[1] * lift * g,
                          haze[2] * g + 0.016f + light.flashColour[2] * lift * g);
                float p[3];
                eyeDirection(light.eye, rings[ring], azimuth, p);
                glVertex3fv(p);
            }
        }
        glEnd();
    }
}

void drawWindowRipples(const UnderwaterLight& light, unsigned rippleTexture) {
    if (!rippleTexture) return;
    const double rim = SurfaceWindow::windowAngle(90);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, rippleTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    const auto drift = static_cast<float>(std::fmod(light.seconds * 0.02, 1.0));
    const float k = 0.05f + 0.08f * light.flash;
    constexpr int kRings = 8;
    for (int r = 0; r < kRings; ++r) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int s = 0; s <= kSegments; ++s) {
            const double azimuth = 360.0 * s / kSegments;
            for (int ring : {r + 1, r}) {
                const double angle = rim * ring / kRings;
                // Where the view crosses the surface, for the ripples' texture.
                const double reach = std::tan(radians(angle)) * (kSurfaceY - light.eye[1]);
                const auto u = static_cast<float>(reach * std::cos(radians(azimuth)));
                const auto v = static_cast<float>(reach * std::sin(radians(azimuth)));
                const float edge = static_cast<float>(ring) / kRings;
                const float c = k * (0.5f + 0.5f * edge);
                glColor3f(c * 0.6f, c * 0.85f, c);
                glTexCoord2f(u * 0.5f + drift, v * 0.5f - drift);
                float p[3];
                eyeDirection(light.eye, angle, azimuth, p);
                glVertex3fv(p);
            }
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

}  // namespace fireworks
