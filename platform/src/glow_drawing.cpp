// SPDX-License-Identifier: MIT
// The glow stages: soft sprites and feathered lines, projected on the CPU
// with the caller's matrices and drawn as quads in picture pixels, so their
// sizes and feathers are exact in pixels whatever the projection.
#include <algorithm>
#include <cmath>

#include "look_resources.h"

namespace {
constexpr int kFalloffSize = 64;

struct Projector {
    GLfloat m[16];  // projection x modelview, column-major
    GLfloat projection[16];
    GLint viewport[4];
    float modelScale = 1;

    Projector() {
        GLfloat modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * modelview[c * 4 + k];
                m[c * 4 + r] = sum;
            }
        modelScale = std::sqrt(modelview[0] * modelview[0] + modelview[1] * modelview[1] + modelview[2] * modelview[2]);
    }
    // Picture pixels (relative to the viewport) and depth 0..1; false behind
    // the eye.
    bool project(float x, float y, float z, float* px, float* py, float* pz, float* w) const {
        const float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
        const float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
        const float cz = m[2] * x + m[6] * y + m[10] * z + m[14];
        const float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (!(cw > 1e-6f)) return false;
        *px = (cx / cw + 1) * 0.5f * static_cast<float>(viewport[2]);
        *py = (cy / cw + 1) * 0.5f * static_cast<float>(viewport[3]);
        *pz = (cz / cw + 1) * 0.5f;
        *w = cw;
        return true;
    }
};

// Draws quads given in picture pixels, with the caller's depth test kept and
// depth writes off, in the given blend; all caller state is put back.
class PixelQuadPass {
public:
    PixelQuadPass(const Projector& p, GlowBlend blend, GLuint texture) {
        glGetFloatv(GL_PROJECTION_MATRIX, projection_);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview_);
        glGetIntegerv(GL_MATRIX_MODE, &mode_);
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT |
                     GL_LIGHTING_BIT | GL_FOG_BIT);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, p.viewport[2], 0, p.viewport[3], -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_CULL_FACE);
        glDisable(GL_ALPHA_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, blend == GlowBlend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (texture) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    }
    void draw(const std::vector<float>& vertices, const std::vector<float>& colors, const std::vector<float>* tex) {
        if (vertices.empty()) return;
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        if (tex) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, tex->data());
        }
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size() / 3));
    }
    ~PixelQuadPass() {
        glPopClientAttrib();
        glPopAttrib();
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection_);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelview_);
        glMatrixMode(static_cast<GLenum>(mode_));
    }

private:
    GLfloat projection_[16], modelview_[16];
    GLint mode_ = GL_MODELVIEW;
};

// Depth 0..1 as the z of the pixel pass's orthographic projection.
float orthoZ(float depth) { return 1 - 2 * depth; }

// A soft disc: bright in the middle, falling smoothly to nothing at the rim.
GLuint makeFalloffTexture() {
    std::vector<unsigned char> pixels(kFalloffSize * kFalloffSize * 4);
    const float edge = std::exp(-7.0f);
    for (int y = 0; y < kFalloffSize; ++y)
        for (int x = 0; x < kFalloffSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kFalloffSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kFalloffSize * 2 - 1;
            const float r2 = dx * dx + dy * dy;
            const float f = r2 >= 1 ? 0 : (std::exp(-7.0f * r2) - edge) / (1 - edge);
            const auto v = static_cast<unsigned char>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
            unsigned char* p = &pixels[static_cast<size_t>(y * kFalloffSize + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;
        }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFalloffSize, kFalloffSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return texture;
}

void pushVertex(std::vector<float>& v, float x, float y, float z) {
    v.push_back(x);
    v.push_back(y);
    v.push_back(z);
}

void pushColor(std::vector<float>& c, const float* rgba, float coverage) {
    // Premultiplied: coverage scales the light as well as the alpha.
    const float a = rgba[3] * coverage;
    c.push_back(rgba[0] * a);
    c.push_back(rgba[1] * a);
    c.push_back(rgba[2] * a);
    c.push_back(a);
}

struct ProjectedPoint {
    float x, y, z;
    float rgba[4];
};
}  // namespace

void LookPipeline::drawSprites(const GlowSprites& batch) {
    if (batch.sprites().empty()) return;
    Resources& r = *gl_;
    if (!r.falloffTexture) r.falloffTexture = makeFalloffTexture();
    const Projector p;
    r.vertices.clear();
    r.colors.clear();
    r.texCoords.clear();
    for (auto& group : r.pointGroups) {
        group.vertices.clear();
        group.colors.clear();
    }
    const float halfWidth = 0.5f * static_cast<float>(p.viewport[2]);
    const float halfHeight = 0.5f * static_cast<float>(p.viewport[3]);
    const float minimum = std::max(batch.minimumPixelRadius(), 0.0f);
    // Small round sprites of added light go in as points, one primitive each
    // instead of a quad's two, which is most of their cost on a software
    // renderer. Their radii are rounded to a step of the point groups, and
    // their light scaled so each keeps what it holds. Covering sprites keep
    // their order and stay quads.
    const bool points = batch.blend() == GlowBlend::Add;
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const GlowSprites::Sprite& s : batch.sprites()) {
        float x, y, z, w;
        if (!p.project(s.x, s.y, s.z, &x, &y, &z, &w) || z < 0 || z > 1) continue;
        const float radius = s.radius * p.modelScale / w;
        float rx = radius * std::fabs(p.projection[0]) * halfWidth;
        float ry = radius * std::fabs(p.projection[5]) * halfHeight;
        float gain = 1;
        const float larger = std::max(rx, ry);
        if (larger < minimum) {
            // Drawn larger and dimmer: the same light over more pixels.
            const float grow = larger > 0 ? minimum / larger : 0;
            if (grow == 0) continue;
            gain = 1 / (grow * grow);
            rx *= grow;
            ry *= grow;
        }
        if (points && rx <= static_cast<float>(kPointSpriteMaxRadius) && std::fabs(rx - ry) <= 1e-3f * rx) {
            const int step = std::clamp(static_cast<int>(std::lround(rx * kPointSteps)), 1, kPointSpriteMaxRadius * kPointSteps);
            const float rounded = static_cast<float>(step) / kPointSteps;
            const float keep = gain * (rx / rounded) * (rx / rounded);
            Resources::PointGroup& group = r.pointGroups[static_cast<std::size_t>(step)];
            pushVertex(group.vertices, x, y, orthoZ(z));
            const float rgba[4] = {s.r * keep, s.g * keep, s.b * keep, 1};
            pushColor(group.colors, rgba, 1);
            continue;
        }
        const float rgba[4] = {s.r * gain, s.g * gain, s.b * gain, 1};
        for (const auto& c : corners) {
            pushVertex(r.vertices, x + c[0] * rx, y + c[1] * ry, orthoZ(z));
            r.texCoords.push_back((c[0] + 1) * 0.5f);
            r.texCoords.push_back((c[1] + 1) * 0.5f);
            pushColor(r.colors, rgba, 1);
        }
    }
    PixelQuadPass pass(p, batch.blend(), r.falloffTexture);
    pass.draw(r.vertices, r.colors, &r.texCoords);
    bool anyPoints = false;
    for (const auto& group : r.pointGroups) anyPoints = anyPoints || !group.vertices.empty();
    if (!anyPoints) return;
    // A point sprite covers the pixels whose centres lie in a square of its
    // size around it, with texture coordinates across it as the quad's.
    glPushAttrib(GL_POINT_BIT);
    glEnable(GL_POINT_SPRITE);
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
    glDisable(GL_POINT_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // All points of a group share one size and so one level of detail: the
    // nearest mipmap level serves as well as a blend of two, for less work.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    for (std::size_t step = 0; step < r.pointGroups.size(); ++step) {
        const Resources::PointGroup& group = r.pointGroups[step];
        if (group.vertices.empty()) continue;
        glPointSize(2.0f * static_cast<float>(step) / kPointSteps);
        glVertexPointer(3, GL_FLOAT, 0, group.vertices.data());
        glColorPointer(4, GL_FLOAT, 0, group.colors.data());
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(group.vertices.size() / 3));
    }
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_FALSE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glPopAttrib();
}

void LookPipeline::drawLines(const FeatheredLines& batch) {
    if (batch.runs().empty()) return;
    Resources& r = *gl_;
    const Projector p;
    r.vertices.clear();
    r.colors.clear();
    const float half = std::max(batch.coreWidth(), 0.0f) * 0.5f;
    const float feather = std::max(batch.feather(), 0.0f);
    // Offsets across the line and the coverage at each: feather, core, feather.
    const float across[4] = {-(half + feather), -half, half, half + feather};
    const float coverage[4] = {0, 1, 1, 0};
    std::vector<ProjectedPoint> run;
    std::vector<float> normals;  // per point: the offset direction scaled for the joint
    std::vector<char> sharp;     // per point: a turn too sharp to join

    auto emitBand = [&](const ProjectedPoint& a, const float* na, const ProjectedPoint& b, const float* nb,
                        float coverA, float coverB) {
        for (int band = 0; band < 3; ++band) {
            const int i0 = band, i1 = band + 1;
            pushVertex(r.vertices, a.x + na[0] * across[i0], a.y + na[1] * across[i0], orthoZ(a.z));
            pushColor(r.colors, a.rgba, coverage[i0] * coverA);
            pushVertex(r.vertices, b.x + nb[0] * across[i0], b.y + nb[1] * across[i0], orthoZ(b.z));
            pushColor(r.colors, b.rgba, coverage[i0] * coverB);
            pushVertex(r.vertices, b.x + nb[0] * across[i1], b.y + nb[1] * across[i1], orthoZ(b.z));
            pushColor(r.colors, b.rgba, coverage[i1] * coverB);
            pushVertex(r.vertices, a.x + na[0] * across[i1], a.y + na[1] * across[i1], orthoZ(a.z));
            pushColor(r.colors, a.rgba, coverage[i1] * coverA);
        }
    };
    auto direction = [](const ProjectedPoint& a, const ProjectedPoint& b, float* d) {
        float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-4f) {
            dx = 1;
            dy = 0;
        } else {
            dx /= length;
            dy /= length;
        }
        d[0] = dx;
        d[1] = dy;
    };
    auto drawRun = [&](bool closed) {
        const std::size_t n = run.size();
        if (n < 2) return;
        const std::size_t segments = closed ? n : n - 1;
        std::vector<float> dirs(segments * 2);
        for (std::size_t s = 0; s < segments; ++s) direction(run[s], run[(s + 1) % n], &dirs[s * 2]);
        // At a joint both segments share an offset along the bisector,
        // lengthened so the band keeps its width. A turn so sharp that the
        // mitre would reach past 3 times the width is not joined: each
        // segment keeps its full width to the point and fades out past it,
        // as an open end does (a shared mitre there would pinch the band
        // thinner than a pixel along the whole segment).
        normals.assign(n * 2, 0);
        sharp.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const bool hasBefore = closed || i > 0, hasAfter = closed || i + 1 < n;
            const float* before = &dirs[((i + segments - 1) % segments) * 2];
            const float* after = &dirs[(i % segments) * 2];
            if (!hasAfter) after = before;
            if (!hasBefore) before = after;
            float nx = -(before[1] + after[1]), ny = before[0] + after[0];
            float length = std::sqrt(nx * nx + ny * ny);
            if (length < 1e-4f) {
                nx = -after[1];
                ny = after[0];
                length = 1;
                sharp[i] = hasBefore && hasAfter;
            }
            nx /= length;
            ny /= length;
            const float cosine = nx * -after[1] + ny * after[0];
            if (cosine < 1.0f / 3.0f) sharp[i] = 1;
            const float scale = 1 / std::max(cosine, 1.0f / 3.0f);
            normals[i * 2] = nx * scale;
            normals[i * 2 + 1] = ny * scale;
        }
        auto fadedEnd = [&](const ProjectedPoint& at, const float* dir, float* normal, float sign) {
            normal[0] = -dir[1];
            normal[1] = dir[0];
            ProjectedPoint past = at;
            past.x += sign * dir[0] * feather;
            past.y += sign * dir[1] * feather;
            return past;
        };
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t a = s, b = (s + 1) % n;
            const float* dir = &dirs[s * 2];
            float na[2] = {normals[a * 2], normals[a * 2 + 1]}, nb[2] = {normals[b * 2], normals[b * 2 + 1]};
            if (sharp[a]) {
                const ProjectedPoint before = fadedEnd(run[a], dir, na, -1);
                emitBand(before, na, run[a], na, 0, 1);
            }
            if (sharp[b]) {
                const ProjectedPoint past = fadedEnd(run[b], dir, nb, 1);
                emitBand(run[b], nb, past, nb, 1, 0);
            }
            emitBand(run[a], na, run[b], nb, 1, 1);
        }
        if (!closed && batch.fadedEnds()) {
            // The open ends fade out over the feather past the end points.
            const float* first = &dirs[0];
            const float* last = &dirs[(segments - 1) * 2];
            ProjectedPoint start = run[0], end = run[n - 1];
            start.x -= first[0] * feather;
            start.y -= first[1] * feather;
            end.x += last[0] * feather;
            end.y += last[1] * feather;
            emitBand(start, &normals[0], run[0], &normals[0], 0, 1);
            emitBand(run[n - 1], &normals[(n - 1) * 2], end, &normals[(n - 1) * 2], 1, 0);
        }
    };
    for (const FeatheredLines::Run& line : batch.runs()) {
        run.clear();
        bool whole = true;
        for (std::size_t i = 0; i < line.count; ++i) {
            const FeatheredLines::Point& q = batch.points()[line.first + i];
            ProjectedPoint pp{};
            float w;
            if (!p.project(q.x, q.y, q.z, &pp.x, &pp.y, &pp.z, &w)) {
                // Behind the eye: the line breaks here.
                whole = false;
                drawRun(false);
                run.clear();
                continue;
            }
            pp.rgba[0] = q.r;
            pp.rgba[1] = q.g;
            pp.rgba[2] = q.b;
            pp.rgba[3] = q.a;
            run.push_back(pp);
        }
        drawRun(line.closed && whole);
    }
    PixelQuadPass pass(p, batch.blend(), 0);
    pass.draw(r.vertices, r.colors, nullptr);
}
