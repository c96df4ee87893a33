// SPDX-License-Identifier: MIT
#include "lineart_picture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "lumora/aspect_projection.h"

namespace lineart {
namespace {
// The brightness of the shadow `age` frames behind the figure among `count`
// copies: full for the figure, falling smoothly to a glimmer at the oldest.
float shadowWeight(int age, int count) {
    if (count <= 1) return 1;
    const float left = static_cast<float>(count - age) / static_cast<float>(count);
    return std::pow(std::clamp(left, 0.0f, 1.0f), 1.4f);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void Picture::stepEngine() {
    std::swap(previous_, current_);
    step(&current_);
    // Only the same trail glides: a change of settings starts it afresh.
    havePrevious_ = stepped_ && previous_.corners == current_.corners && previous_.start == current_.start;
    stepped_ = true;
}

void Picture::draw(LookPipeline& pipeline, double phase) {
    const DrawnTrail& now = current_;
    // Lines light a few pixels of a black picture: they are drawn straight
    // into the view's picture, their glow a wide faint feather under each
    // line, which costs only the pixels near the lines. Filled figures have
    // edges only multisampling smooths.
    if (now.filled) {
        SceneSettings scene;
        scene.highRange = false;
        scene.samples = 4;
        pipeline.beginScene(scene);
    } else {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const int n = now.corners;
    const int entries = kHistory - now.start;
    if (n < 2 || entries <= 0 || now.points.empty()) return;
    // The engine's square from -1 to 1 fills the picture, as in the classic look.
    loadOrtho(ViewVolume{-1, 1, -1, 1, -1, 1});
    const auto t = havePrevious_ ? static_cast<float>(phase) : 1.0f;
    const DrawnTrail& before = havePrevious_ ? previous_ : current_;
    // Lines glow at the same strength whatever colour the engine chose;
    // the shadows keep their fade relative to the figure.
    const std::size_t newest = static_cast<std::size_t>(entries - 1);
    const float brightest = std::max({now.red[newest], now.green[newest], now.blue[newest], 0.15f});
    const float gain = 1 / brightest;

    const auto scale = static_cast<float>(pipeline.pixelScale());
    FeatheredLines halo, lines;
    halo.setWidth(0, 9 * scale);
    lines.setWidth(1.2f * scale, 1.6f * scale);
    std::vector<FeatheredLines::Point> strip(static_cast<std::size_t>(n));
    if (now.filled) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Oldest first, so the newer copies lie over the older ones.
    for (int i = now.start; i < kHistory; ++i) {
        if (i <= now.skipUpTo) continue;
        const auto e = static_cast<std::size_t>(i - now.start);
        const float w = shadowWeight(kCurrent - i, entries) * gain;
        const float r = lerp(before.red[e], now.red[e], t) * w;
        const float g = lerp(before.green[e], now.green[e], t) * w;
        const float b = lerp(before.blue[e], now.blue[e], t) * w;
        for (int j = 0; j < n; ++j) {
            const std::size_t k = e * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
            strip[static_cast<std::size_t>(j)] = {lerp(before.points[k].x, now.points[k].x, t),
                                                  lerp(before.points[k].y, now.points[k].y, t), 0, r, g, b, 1};
        }
        if (now.filled) {
            glColor4f(r, g, b, 0.85f);
            glBegin(GL_TRIANGLE_STRIP);
            for (const auto& q : strip) glVertex2f(q.x, q.y);
            glEnd();
            continue;
        }
        lines.addStrip(strip, true);
        for (auto& q : strip) q.a = 0.22f;
        halo.addStrip(strip, true);
    }
    if (now.filled) {
        glDisable(GL_BLEND);
        return;
    }
    pipeline.drawLines(halo);
    pipeline.drawLines(lines);
}

}  // namespace lineart
