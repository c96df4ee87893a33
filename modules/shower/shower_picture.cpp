// SPDX-License-Identifier: MIT
#include "shower_picture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "lumora/aspect_projection.h"
#include "lumora/index_hash.h"

namespace shower {
namespace {
// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.14159265358979;
constexpr float kTurnPerFrame = 0.5f;  // the engine's, in degrees
constexpr ViewVolume kEngineVolume = {-0.5, 0.5, -0.5, 0.5, 0.5, 10.0};
constexpr float kGlowRadius = 0.018f;   // scene units: the cube is 1 across
constexpr float kTailFrames = 0.8f;     // a tail is this many frames of motion long

struct Rgb {
    float r, g, b;
};
// Each burst takes one of these, so the sprays differ and change as they restart.
constexpr Rgb kSprayColours[] = {
    {0.30f, 0.75f, 1.00f},  // ice blue
    {1.00f, 0.45f, 0.70f},  // rose
    {1.00f, 0.72f, 0.30f},  // amber
    {0.45f, 1.00f, 0.65f},  // mint
    {0.70f, 0.55f, 1.00f},  // lilac
};
constexpr int kColourCount = sizeof kSprayColours / sizeof kSprayColours[0];
}  // namespace

void Picture::stepEngine() {
    for (int i = 0; i < kSprays; ++i)
        for (int j = 0; j < kParticles; ++j)
            drawn_[i][j] = {X[i][j], Y[i][j], Z[i][j], addx[i][j], addy[i][j], addz[i][j]};
    // The colour belongs to the burst the frame drew: a spray restarts after
    // its last particle fell, in the same step.
    for (int i = 0; i < kSprays; ++i) burst_[i] = bursts[i];
    step();
    angle_ = mv;
    stepped_ = true;
}

void Picture::draw(LookPipeline& pipeline, double phase) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!stepped_) return;
    const auto t = static_cast<float>(phase);
    const double angle = (angle_ + kTurnPerFrame * t) * kPi / 180.0;
    const float eyeX = static_cast<float>(std::sin(angle) + 0.5), eyeY = 0.5f,
                eyeZ = static_cast<float>(std::cos(angle) + 0.5);
    loadFrustum(fitViewVolume(kEngineVolume, pipeline.width(), pipeline.height(), AspectFit::Contain));
    gluLookAt(eyeX, eyeY, eyeZ, 0.5, 0.5, 0.5, 0, 1, 0);

    const auto scale = static_cast<float>(pipeline.pixelScale());
    // The cube's twelve edges, faint.
    FeatheredLines edges;
    edges.setWidth(0.8f * scale, 1.4f * scale);
    const float e = 0.12f;
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 4; ++k) {
            float a[3], b[3];
            a[axis] = 0;
            b[axis] = 1;
            a[(axis + 1) % 3] = b[(axis + 1) % 3] = static_cast<float>(k & 1);
            a[(axis + 2) % 3] = b[(axis + 2) % 3] = static_cast<float>(k >> 1);
            edges.add({a[0], a[1], a[2], e * 0.8f, e * 0.9f, e * 1.2f, 1}, {b[0], b[1], b[2], e * 0.8f, e * 0.9f, e * 1.2f, 1});
        }
    pipeline.drawLines(edges);

    GlowSprites sprites;
    sprites.reserve(kSprays * kParticles);
    FeatheredLines tails;
    tails.setWidth(0.7f * scale, 1.5f * scale);
    // A tail fades to nothing at its far end and ends in its particle's glow.
    tails.setFadedEnds(false);
    for (int i = 0; i < kSprays; ++i) {
        const Rgb& base = kSprayColours[mixBits(burst_[i] * 4u + static_cast<unsigned>(i)) % kColourCount];
        for (int j = 0; j < kParticles; ++j) {
            const Particle& q = drawn_[i][j];
            const float x = q.x + q.dx * t, y = q.y + q.dy * t, z = q.z + q.dz * t;
            // Below the floor a particle has landed; the engine still moves it
            // until its whole spray is down, unseen here.
            if (y < 0) continue;
            const float dx = x - eyeX, dy = y - eyeY, dz = z - eyeZ;
            const float near = std::clamp(1 - std::sqrt(dx * dx + dy * dy + dz * dz) / 2, 0.0f, 1.0f);
            const float light = 0.25f + 1.1f * near;
            // A little variety within a spray, the same for a particle every frame.
            const unsigned spread = mixBits(static_cast<unsigned>(i * kParticles + j)) & 255;
            const float vary = 0.85f + 0.3f * static_cast<float>(spread) / 255.0f;
            const float r = base.r * light * vary, g = base.g * light * vary, b = base.b * light;
            sprites.add(x, y, z, kGlowRadius, r, g, b);
            tails.add({x - q.dx * kTailFrames, y - q.dy * kTailFrames, z - q.dz * kTailFrames, r, g, b, 0},
                      {x, y, z, r * 0.6f, g * 0.6f, b * 0.6f, 0.7f});
        }
    }
    pipeline.drawLines(tails);
    pipeline.drawSprites(sprites);
}

}  // namespace shower
