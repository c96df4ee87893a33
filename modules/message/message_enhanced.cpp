// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES 1
#include "message_enhanced.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <lumora/aspect_projection.h>
#include <lumora/look_pipeline.h>

#include "message_settings.h"

namespace message {

namespace {

constexpr float kFarPlane = 500;
// A character nearer than this share of the view's height (passing the
// camera) does not widen the view: it is meant to fly past the screen.
constexpr float kPassingSize = 0.45f;
constexpr float kMostZoom = 3.0f;
// While every character is far off and small (a stream starting, a coil
// far down), the view narrows so the message can be read, down to this.
constexpr float kLeastZoom = 0.1f;

using Drawn = shared::DrawnCharacter;

// The picture between two engine frames: each character where it was and
// where it is, matched by its picture and its turn among those showing it.
std::vector<Drawn> between(const std::vector<Drawn>& before, const std::vector<Drawn>& now, float phase) {
    std::map<std::pair<int, int>, const Drawn*> earlier;
    std::map<int, int> seen;
    for (const Drawn& d : before) earlier[{d.k, seen[d.k]++}] = &d;
    seen.clear();
    std::vector<Drawn> out;
    out.reserve(now.size());
    for (const Drawn& d : now) {
        Drawn m = d;
        const auto found = earlier.find({d.k, seen[d.k]++});
        if (found != earlier.end()) {
            const Drawn& e = *found->second;
            for (int c = 0; c < 4; ++c)
                for (int a = 0; a < 3; ++a) m.corners[c][a] = e.corners[c][a] + (d.corners[c][a] - e.corners[c][a]) * phase;
            m.red = e.red + (d.red - e.red) * phase;
            m.green = e.green + (d.green - e.green) * phase;
            m.blue = e.blue + (d.blue - e.blue) * phase;
        }
        out.push_back(m);
    }
    return out;
}

// The lit picture over the part of the character's square it covers: the
// square's corners span it, so any point of it is the lower left corner
// plus shares of its two sides. The light runs from bottom to top.
void litQuad(const Drawn& d, const LitGlyph& shape, const float top[3], const float bottom[3]) {
    const float s[4] = {shape.left, shape.right, shape.right, shape.left};
    const float t[4] = {shape.bottom, shape.bottom, shape.top, shape.top};
    const float u[4] = {shape.uLeft, shape.uRight, shape.uRight, shape.uLeft};
    const float v[4] = {shape.vBottom, shape.vBottom, shape.vTop, shape.vTop};
    glBegin(GL_TRIANGLE_FAN);
    for (int c = 0; c < 4; ++c) {
        const float up = std::min(1.0f, std::max(0.0f, t[c]));
        glColor4f(bottom[0] + (top[0] - bottom[0]) * up, bottom[1] + (top[1] - bottom[1]) * up,
                  bottom[2] + (top[2] - bottom[2]) * up, 1);
        glTexCoord2f(u[c], v[c]);
        float p[3];
        for (int a = 0; a < 3; ++a)
            p[a] = d.corners[0][a] + s[c] * (d.corners[1][a] - d.corners[0][a]) + t[c] * (d.corners[3][a] - d.corners[0][a]);
        glVertex3fv(p);
    }
    glEnd();
}

}  // namespace

void EnhancedMessage::reset() {
    glyphs_.release();
    previous_.clear();
    current_.clear();
    started_ = false;
    zoom_ = 0;
}

void EnhancedMessage::beforeEngineFrame() {
    previous_.swap(current_);
    current_.clear();
    previousNear_ = nearPlane_;
    shared::noteDrawnCharacters(&current_);
}

void EnhancedMessage::afterEngineFrame() {
    shared::noteDrawnCharacters(nullptr);
    // The motions load their own frustum, symmetric and square, at their
    // start-up; its near plane sets how wide the view is.
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    if (projection[0] > 0) nearPlane_ = projection[0];
    if (!started_) previous_ = current_, previousNear_ = nearPlane_;
    started_ = true;
}

void EnhancedMessage::draw(LookPipeline& pipeline, const DisplayFrame& frame) {
    // Drawn straight into the picture, one lit square a character, far
    // cheaper than an offscreen scene with bloom for a few hundred quads.
    const int width = pipeline.width(), height = pipeline.height();
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    if (!started_) return;
    const float phase = static_cast<float>(std::min(1.0, std::max(0.0, frame.phase)));
    const std::vector<Drawn> shown = between(previous_, current_, phase);
    const float nearPlane = nearPlane_;

    // The designed view, widened to the picture's shape, then eased out as
    // far as the characters on their way need, and in when they are all
    // small and near the middle.
    const ViewVolume fitted =
        fitViewVolume({-1, 1, -1, 1, nearPlane, kFarPlane}, width, height, AspectFit::Contain);
    const float tanX = static_cast<float>(fitted.right / nearPlane), tanY = static_cast<float>(fitted.top / nearPlane);
    float need = 0;
    for (const Drawn& d : shown) {
        float cx = 0, cy = 0, cz = 0, half = 0;
        for (const auto& c : d.corners) cx += c[0] / 4, cy += c[1] / 4, cz += c[2] / 4;
        if (cz > -1e-3f) continue;
        half = std::fabs(d.corners[2][1] - d.corners[0][1]) / 2 / -cz;
        if (half > kPassingSize * tanY) continue;
        need = std::max({need, (std::fabs(cx / -cz) + half) / tanX, (std::fabs(cy / -cz) + half) / tanY});
    }
    const float target = need > 0 ? std::min(kMostZoom, std::max(kLeastZoom, need * 1.04f)) : zoom_;
    const float ease = static_cast<float>(1 - std::exp(-frame.elapsed / (target > zoom_ ? 0.25 : 1.5)));
    // The first picture after a start is framed at once.
    zoom_ = zoom_ > 0 ? zoom_ + (target - zoom_) * ease : target;
    ViewVolume volume = fitted;
    volume.left *= zoom_, volume.right *= zoom_, volume.bottom *= zoom_, volume.top *= zoom_;
    loadFrustum(volume);

    glyphs_.use(gMessage, gFont);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    // Premultiplied: each picture adds its light and dims what is behind by
    // its alpha, so its shadow darkens and its glow brightens in one square.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float pixelsPerUnit = static_cast<float>(height) / 2 / (tanY * zoom_);
    // Farthest first, as the engine draws them: each character's shadow
    // falls on those behind it, so overlapping ones stay apart.
    for (const Drawn& d : shown) {
        const LitGlyphSet::Glyph* glyph = glyphs_.glyphOf(d.k);
        if (!glyph) continue;
        float cz = 0;
        for (const auto& c : d.corners) cz += c[2] / 4;
        if (cz < -1e-3f) {
            float side = 0;
            for (int a = 0; a < 2; ++a)
                side = std::max({side, std::fabs(d.corners[1][a] - d.corners[0][a]),
                                 std::fabs(d.corners[3][a] - d.corners[0][a])});
            glyphs_.shownAt(d.k, side / -cz * pixelsPerUnit);
        }
        // The engine dims a character with its distance down to black; here
        // the farthest keep a third of their light, so a message still far
        // off can be seen coming.
        const float brightest = std::max({d.red, d.green, d.blue});
        if (brightest < 1e-4f) continue;
        const float lift = (0.3f + 0.7f * brightest) / brightest;
        glBindTexture(GL_TEXTURE_2D, glyph->texture);
        if (glyph->colour) {
            // A colour picture (an emoji) keeps its own colours, lit alike.
            const float light = lift * brightest;
            const float top[3] = {light, light, light}, bottom[3] = {light * 0.85f, light * 0.85f, light * 0.85f};
            litQuad(d, glyph->shape, top, bottom);
            continue;
        }
        const float top[3] = {std::min(1.0f, d.red * lift * 1.1f), std::min(1.0f, d.green * lift * 1.1f),
                              std::min(1.0f, d.blue * lift * 1.1f)};
        const float bottom[3] = {d.red * lift * 0.72f, d.green * lift * 0.72f, d.blue * lift * 0.72f};
        litQuad(d, glyph->shape, top, bottom);
    }
    glyphs_.grow();
}

}  // namespace message
