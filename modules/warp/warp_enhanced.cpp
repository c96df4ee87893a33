// SPDX-License-Identifier: MIT
#include "warp_enhanced.h"
#define GL_GLEXT_PROTOTYPES 1

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <lumora/aspect_projection.h>
#include <lumora/glow.h>
#include <lumora/index_hash.h>
#include <lumora/look_pipeline.h>

#include "warp_flight.h"
#include "warp_settings.h"
#include "warp_space_pictures.h"

namespace warp {

namespace {

// The flight's own view volume, fitted to the picture so stars stay round.
constexpr ViewVolume kFlightVolume{-0.001, 0.001, -0.001, 0.001, 0.0002, 1.0};
constexpr int kSkySize = 512;
constexpr int kMeteorSize = 128;

// Sizes in scene units, at the star's distance.
constexpr float kStarRadius = 0.0016f;
constexpr float kMeteorRadius = 0.02f;
constexpr float kUfoWidth = 0.04f, kUfoHeight = 0.02f;
// A streak shows where the star was this many engine frames ago.
constexpr float kStreakFrames = 4.0f;
constexpr float kTailFrames = 7.0f;
// Nearest a streak's end may come to the eye (the near plane is 0.0002).
constexpr float kNearestDepth = 0.0004f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }

struct Vec {
    float x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec normalised(Vec a) {
    const float n = std::sqrt(dot(a, a));
    return n > 0 ? a * (1.0f / n) : Vec{0, 0, 1};
}

// The camera as gluLookAt builds it.
struct Basis {
    Vec eye, forward, right, up;
};

Basis basisOf(Vec eye, Vec up) {
    Basis b;
    b.eye = eye;
    b.forward = normalised(Vec{0, 0, 0} - eye);
    b.right = normalised(cross(b.forward, up));
    b.up = cross(b.right, b.forward);
    return b;
}

// A star's tint: most near white, some a little blue, some a little warm.
void starTint(uint32_t i, float* r, float* g, float* b) {
    const float t = indexHash(i, 1);
    if (t < 0.45f) {
        const float k = t / 0.45f;
        *r = lerp(0.70f, 0.95f, k), *g = lerp(0.82f, 0.97f, k), *b = 1.0f;
    } else if (t < 0.75f) {
        *r = *g = *b = 1.0f;
    } else {
        const float k = (t - 0.75f) / 0.25f;
        *r = 1.0f, *g = lerp(0.95f, 0.80f, k), *b = lerp(0.90f, 0.62f, k);
    }
}

// The flight's own colouring of a star at depth d from the eye (as the
// classic picture colours it), without its brightness.
void flightColour(int i, float d, bool blueAhead, float* r, float* g, float* b) {
    if (blueAhead) {
        if (d > 0)
            *r = 1 - d, *g = 1 - d, *b = 1;
        else
            *r = 1, *g = 1 + d, *b = 1 + d;
        return;
    }
    *r = gred[i], *g = ggreen[i], *b = gblue[i];
}

// Line widths are one per batch: streaks go into a few width classes.
constexpr std::array<float, 6> kWidthClasses{0.7f, 1.1f, 1.7f, 2.6f, 4.0f, 6.5f};
int widthClass(float pixels) {
    for (int c = 0; c < static_cast<int>(kWidthClasses.size()) - 1; ++c)
        if (pixels < (kWidthClasses[c] + kWidthClasses[c + 1]) * 0.5f) return c;
    return static_cast<int>(kWidthClasses.size()) - 1;
}

// The point where a segment from a visible head towards `tail` meets the
// nearest depth allowed, if the tail lies nearer than that.
Vec keepInFront(const Basis& b, Vec head, Vec tail) {
    const float dh = dot(head - b.eye, b.forward), dt = dot(tail - b.eye, b.forward);
    if (dt >= kNearestDepth || dh <= dt) return tail;
    const float t = (dh - kNearestDepth) / (dh - dt);
    return head + (tail - head) * t;
}

// The sky is only ever magnified, so it needs no mipmaps (a trilinear fetch
// over the whole picture costs the software renderer dearly); the meteor's
// head shrinks with distance and keeps them.
unsigned uploadPicture(const SpacePicture& picture, bool repeat, bool mipmaps) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool rgba = picture.channels == 4;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA16F : GL_RGB8, picture.width, picture.height, 0,
                 rgba ? GL_RGBA : GL_RGB, GL_FLOAT, picture.pixels.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

// A textured square facing the camera, from corner to corner.
struct Billboard {
    Vec centre;
    float halfWidth, halfHeight;
    float r, g, b, a;
    float depth;
    int picture;  // 0 the meteor head, 1-4 a UFO frame
};

void drawBillboards(const std::vector<Billboard>& boards, const Basis& basis, unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    for (const Billboard& q : boards) {
        const Vec rx = basis.right * q.halfWidth, uy = basis.up * q.halfHeight;
        const Vec c = q.centre;
        glColor4f(q.r, q.g, q.b, q.a);
        const Vec p0 = c - rx - uy, p1 = c + rx - uy, p2 = c + rx + uy, p3 = c - rx + uy;
        glTexCoord2f(0, 0);
        glVertex3f(p0.x, p0.y, p0.z);
        glTexCoord2f(1, 0);
        glVertex3f(p1.x, p1.y, p1.z);
        glTexCoord2f(1, 1);
        glVertex3f(p2.x, p2.y, p2.z);
        glTexCoord2f(0, 1);
        glVertex3f(p3.x, p3.y, p3.z);
    }
    glEnd();
}

}  // namespace

EnhancedFlight::~EnhancedFlight() = default;

void EnhancedFlight::setUp(int, int) {
    release();
    skyTexture_ = uploadPicture(deepSpacePicture(kSkySize), true, false);
    meteorTexture_ = uploadPicture(meteorHeadPicture(kMeteorSize), false, true);
    havePrevious_ = false;
    current_ = Camera{{camx, camy, camz}, {upx, upy, upz}, rot};
    previous_ = current_;
}

void EnhancedFlight::release() {
    if (skyTexture_) glDeleteTextures(1, &skyTexture_);
    if (meteorTexture_) glDeleteTextures(1, &meteorTexture_);
    skyTexture_ = meteorTexture_ = 0;
}

// The flight looks with the eye it has just placed and the up vector the
// frame before computed: the camera of a picture is kept the same way, so
// the enhanced picture rolls exactly as the classic one.
void EnhancedFlight::beforeStep() {
    previous_ = havePrevious_ ? current_ : Camera{{camx, camy, camz}, {upx, upy, upz}, rot};
    current_.up[0] = upx, current_.up[1] = upy, current_.up[2] = upz;
}

void EnhancedFlight::afterStep() {
    current_.eye[0] = camx, current_.eye[1] = camy, current_.eye[2] = camz;
    current_.rot = rot;
    if (!havePrevious_) previous_ = current_;
    havePrevious_ = true;
}

void EnhancedFlight::draw(LookPipeline& pipeline, const DisplayFrame& frame) {
    if (flightStopped()) return;
    clock_ += frame.elapsed;
    const float phase = static_cast<float>(std::min(1.0, std::max(0.0, frame.phase)));

    SceneSettings scene;
    scene.highRange = true;
    pipeline.beginScene(scene);
    pipeline.setBloom({0.55f, 1.0f});
    const int width = pipeline.width(), height = pipeline.height();
    if (width <= 0 || height <= 0) return;

    const Vec eye{lerp(previous_.eye[0], current_.eye[0], phase), lerp(previous_.eye[1], current_.eye[1], phase),
                  lerp(previous_.eye[2], current_.eye[2], phase)};
    const Vec upHint = normalised(Vec{lerp(previous_.up[0], current_.up[0], phase),
                                      lerp(previous_.up[1], current_.up[1], phase),
                                      lerp(previous_.up[2], current_.up[2], phase)});
    const Basis basis = basisOf(eye, upHint);
    const int move = settingInt(gMove);
    const ViewVolume volume = fitViewVolume(kFlightVolume, width, height, AspectFit::Cover);

    // The sky: screen-filling, its pattern fixed to the flight's x-y plane so
    // it turns with the roll; circling, it slides round with the orbit.
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, skyTexture_);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        const float aspect = static_cast<float>(width) / height;
        const float scale = 0.45f;
        const float orbit = lerp(previous_.rot, current_.rot, phase);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            const float sx = c[0] * aspect, sy = c[1];
            float u, v;
            if (move == 2) {
                u = scale * sx + orbit / 360.0f * 3.0f;
                v = scale * sy;
            } else {
                u = scale * (sx * basis.right.x + sy * basis.up.x);
                v = scale * (sx * basis.right.y + sy * basis.up.y);
            }
            glTexCoord2f(u + 0.5f, v + 0.5f);
            glVertex2f(c[0], c[1]);
        }
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }

    loadFrustum(volume);
    gluLookAt(basis.eye.x, basis.eye.y, basis.eye.z, 0, 0, 0, upHint.x, upHint.y, upHint.z);
    // Pixels per scene unit at depth 1, to sort streaks into width classes.
    const float pixelsAtUnitDepth = static_cast<float>(height * 0.5 / (volume.top / volume.nearZ));

    const int n = starCount();
    const bool blueAhead = settingInt(gColor) == 1;
    const bool meteors = gUra != 0.0f;
    const float step = gSpeed / 1000.0f;
    // Drawn one engine frame behind, between the last two states, as the
    // camera is: the star was `step` further along before its last move.
    const float back = step * (1.0f - phase);
    const float speedGlow = clamp01(std::fabs(gSpeed) / 10.0f) * 0.8f + 0.2f;

    GlowSprites sprites;
    sprites.reserve(static_cast<size_t>(n) + 16);
    std::array<FeatheredLines, kWidthClasses.size()> streaks;
    for (size_t c = 0; c < streaks.size(); ++c) streaks[c].setWidth(kWidthClasses[c], 1.2f + kWidthClasses[c] * 0.4f);
    std::vector<Billboard> heads;
    std::vector<Billboard> ufos;

    for (int i = 0; i < n; ++i) {
        const Vec star{gx[i], gy[i], gz[i] + back};
        const float depth = dot(star - basis.eye, basis.forward);
        if (depth < kNearestDepth || depth > 1.0f) continue;
        const float d = star.z - basis.eye.z;
        const float fade = clamp01(d > 0 ? 1 - d : 1 + d);
        if (fade <= 0.0f) continue;
        const uint32_t id = static_cast<uint32_t>(i);
        float cr, cg, cb;
        flightColour(i, d, blueAhead, &cr, &cg, &cb);
        // Where the star was a few frames ago: the streak's far end.
        const Vec trail = keepInFront(basis, star, Vec{star.x, star.y, star.z + step * (meteors ? kTailFrames : kStreakFrames)});

        if (meteors && tex[i] != 0) {
            // The UFO: its own picture, a halo and running lights.
            const Vec c{star.x + kUfoWidth / 2, star.y + kUfoHeight / 2, star.z};
            ufos.push_back({c, kUfoWidth / 2, kUfoHeight / 2, fade * 1.2f, fade * 1.2f, fade * 1.2f, 1, depth,
                            std::min(std::max(tex[i], 1), kTextureCount - 1)});
            sprites.add(c.x, c.y, c.z, kUfoWidth * 1.4f, 0.25f * fade, 1.1f * fade, 0.9f * fade);
            sprites.add(c.x, c.y, c.z, kUfoWidth * 0.5f, 0.5f * fade, 1.2f * fade, 1.0f * fade);
            for (int k = 0; k < 6; ++k) {
                const float a =
                    static_cast<float>(k) / 6 * (2 * std::numbers::pi_v<float>) + static_cast<float>(clock_) * 1.5f;
                const Vec at = c + basis.right * (std::cos(a) * kUfoWidth * 0.45f) +
                               basis.up * (-kUfoHeight * 0.25f + std::sin(a) * kUfoHeight * 0.12f);
                const float blink = 0.5f + 0.5f * std::sin(static_cast<float>(clock_) * 6.0f + k * 1.7f);
                const float lr = k % 3 == 0 ? 1.6f : (k % 3 == 1 ? 1.4f : 0.3f);
                const float lg = k % 3 == 0 ? 0.25f : (k % 3 == 1 ? 1.0f : 1.2f);
                const float lb = k % 3 == 0 ? 0.15f : (k % 3 == 1 ? 0.3f : 1.6f);
                sprites.add(at.x, at.y, at.z, kUfoHeight * 0.3f, 2 * lr * blink * fade, 2 * lg * blink * fade,
                            2 * lb * blink * fade);
            }
            continue;
        }

        if (meteors) {
            // A molten rock: hue, size and heat vary within the rock's palette.
            const float size = kMeteorRadius * (0.55f + 0.9f * indexHash(id, 2));
            const float hue = indexHash(id, 3), heat = 0.75f + 0.6f * indexHash(id, 4);
            const float hr = 1.0f, hg = lerp(0.55f, 0.85f, hue), hb = lerp(0.30f, 0.55f, hue * hue);
            const float tr = cr * hr * heat * fade, tg = cg * hg * heat * fade, tb = cb * hb * heat * fade;
            heads.push_back({star, size, size, tr, tg, tb, 1, depth, 0});
            sprites.add(star.x, star.y, star.z, size * 1.7f, tr * 0.30f, tg * 0.14f, tb * 0.05f);
            const float pixels = size / depth * pixelsAtUnitDepth * 0.45f;
            const int c = widthClass(pixels);
            const float a = 0.5f * fade * speedGlow;
            streaks[c].add({star.x, star.y, star.z, 1.2f * tr, 0.55f * tg, 0.2f * tb, a},
                           {trail.x, trail.y, trail.z, 0.5f * tr, 0.12f * tg, 0.03f * tb, 0});
            continue;
        }

        // A star: a soft tinted point, brighter and larger as it nears, with
        // a streak along its motion on screen.
        float tr, tg, tb;
        starTint(id, &tr, &tg, &tb);
        const float light = std::pow(fade, 1.4f) * (0.9f + 0.8f * indexHash(id, 5));
        const float radius = kStarRadius * (0.7f + 0.6f * indexHash(id, 6));
        const float r = cr * tr * light, g = cg * tg * light, b = cb * tb * light;
        sprites.add(star.x, star.y, star.z, radius * 2.2f, r * 1.4f, g * 1.4f, b * 1.4f);
        const float pixels = radius / depth * pixelsAtUnitDepth;
        const int c = widthClass(pixels);
        const float a = clamp01(light) * speedGlow;
        streaks[c].add({star.x, star.y, star.z, r, g, b, a}, {trail.x, trail.y, trail.z, r, g, b, 0});
    }

    for (const FeatheredLines& lines : streaks)
        if (!lines.points().empty()) pipeline.drawLines(lines);
    pipeline.drawSprites(sprites);

    if (!heads.empty() || !ufos.empty()) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        // Far to near, each covering what lies behind it (premultiplied alpha).
        std::sort(heads.begin(), heads.end(), [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        drawBillboards(heads, basis, meteorTexture_);
        // The UFO's picture is lit on black: it adds its light.
        glBlendFunc(GL_ONE, GL_ONE);
        for (const Billboard& u : ufos) drawBillboards({u}, basis, ftc_texture[u.picture]);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }
}

}  // namespace warp
