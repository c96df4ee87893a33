// SPDX-License-Identifier: MIT
#include "message_enhanced.h"
#define GL_GLEXT_PROTOTYPES 1

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <lumora/aspect_projection.h>
#include <lumora/look_pipeline.h>

#include "word_textures.h"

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

// The character pictures are drawn smaller than they were made, and at many
// sizes: mipmaps keep small ones from shimmering. A picture made afresh by
// the engine (a new message, a restart) has none yet.
void mipmapped(unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    if (filter == GL_LINEAR_MIPMAP_LINEAR) return;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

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

void quad(const Drawn& d, float grow, float dx, float dy, const float top[4], const float bottom[4]) {
    float cx = 0, cy = 0, cz = 0;
    for (const auto& c : d.corners) cx += c[0] / 4, cy += c[1] / 4, cz += c[2] / 4;
    const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_TRIANGLE_FAN);
    for (int c = 0; c < 4; ++c) {
        const float* colour = c < 2 ? bottom : top;
        glColor4fv(colour);
        glTexCoord2f(tex[c][0], tex[c][1]);
        glVertex3f(cx + (d.corners[c][0] - cx) * grow + dx, cy + (d.corners[c][1] - cy) * grow + dy,
                   cz + (d.corners[c][2] - cz) * grow);
    }
    glEnd();
}

}  // namespace

void EnhancedMessage::reset() {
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
    // Drawn straight into the picture: the glow comes from a blurred copy
    // of each character (a coarse mipmap level), far cheaper than an
    // offscreen scene with bloom for a few hundred quads.
    const int width = pipeline.width(), height = pipeline.height();
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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

    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Farthest first, as the engine draws them: each character's shadow
    // falls on those behind it, so overlapping ones stay apart.
    for (const Drawn& d : shown) {
        if (d.k < 0 || d.k >= wordTextureCount) continue;
        mipmapped(wordTexture[d.k]);
        const float size = std::fabs(d.corners[2][1] - d.corners[0][1]);
        const float shadow[4] = {0, 0, 0, 0.85f};
        quad(d, 1.10f, size * 0.035f, -size * 0.05f, shadow, shadow);
        // The engine dims a character with its distance down to black; here
        // the farthest keep a third of their light, so a message still far
        // off can be seen coming.
        const float brightest = std::max({d.red, d.green, d.blue});
        if (brightest < 1e-4f) continue;
        const float lift = (0.3f + 0.7f * brightest) / brightest;
        const float top[4] = {std::min(1.0f, d.red * lift * 1.1f), std::min(1.0f, d.green * lift * 1.1f),
                              std::min(1.0f, d.blue * lift * 1.1f), 1};
        const float bottom[4] = {d.red * lift * 0.72f, d.green * lift * 0.72f, d.blue * lift * 0.72f, 1};
        quad(d, 1.0f, 0, 0, top, bottom);
        // The glow: the same character, larger and blurred, adding its light.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, 2.5f);
        const float glow[4] = {d.red * lift * 0.45f, d.green * lift * 0.45f, d.blue * lift * 0.45f, 1};
        quad(d, 1.25f, 0, 0, glow, glow);
        glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, 0.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace message
