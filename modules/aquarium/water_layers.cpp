// SPDX-License-Identifier: MIT
#include "water_layers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lumora/index_hash.h"

namespace aquarium {

namespace {

// Draws the water behind the creatures: a vertical gradient, light shafts, a rippling net of light
// over the floor, and drifting specks handed to a GlowSprites. Everything that moves is computed
// from the time in seconds and from hashes of an index, so no animation state is kept and the same
// time gives the same picture. The one stored resource is the caustic texture, which setUp makes
// and release deletes, both with the GL context current. The light is added to what is already
// drawn, so the gradient comes first, and blending must be enabled by the caller.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr float kFar = -2.95f;  // just inside the far plane: behind every creature

constexpr int kRayCount = 6;
constexpr int kParticleCount = 70;
constexpr double kCausticBand = 0.3;  // of the picture's height, from the bottom
constexpr int kCausticColumns = 10, kCausticRows = 4;
constexpr int kCausticSide = 256, kCausticCells = 6;

// The brightest caustic line over the floor, at full light.
constexpr float kCausticLight = 0.13f;

void colour(const WaterColour& c, float alpha) { glColor4f(c.r, c.g, c.b, alpha); }

}  // namespace

// Gives a repeatable value from 0 up to but not including 1. Dropping 8 of the hash's 32 bits
// leaves 24, which a float holds exactly, so rounding can't reach 1. The salt separates properties
// of one index: 1 and 2 serve the caustic cells, 3 to 9 the rays and 10 to 19 the particles, so a
// new property needs an unused salt.
float hashUnit(uint32_t index, uint32_t salt) {
    return static_cast<float>(mixBits(index * 0x9e3779b9U + mixBits(salt + 0x632be5abU)) >> 8) / 16777216.0f;
}

// Cellular noise: each cell holds one feature point, and a texel is bright where its two nearest
// points are about equally far away. The result is side by side bytes, row by row; both arguments
// must be positive.
std::vector<uint8_t> causticPattern(int side, int cells) {
    std::vector<uint8_t> out(static_cast<std::size_t>(side) * side);
    auto feature = [cells](int cx, int cy, double* fx, double* fy) {
        // Only the hash uses the wrapped cell; the position stays unwrapped. With 6 cells, column
        // -1 takes its offset from column 5 but lies left of column 0, which makes opposite edges
        // of the pattern meet.
        const int wx = ((cx % cells) + cells) % cells, wy = ((cy % cells) + cells) % cells;
        const uint32_t cell = static_cast<uint32_t>(wy * cells + wx);
        *fx = cx + 0.15 + 0.7 * hashUnit(cell, 1);
        *fy = cy + 0.15 + 0.7 * hashUnit(cell, 2);
    };
    // Periodic in the pattern's own size, so it still tiles.
    const double k = kTwoPi / cells;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            // Samples at the texel's centre, in cell units: with 256 texels and 6 cells, texel 0
            // lies at about 0.012.
            double x = (px + 0.5) * cells / side, y = (py + 0.5) * cells / side;
            // The surface's ripples bend the net, so its cells are never straight.
            const double wx = 0.28 * std::sin(2 * k * y + 1.3) + 0.12 * std::sin(5 * k * y + 0.4 * std::sin(k * x));
            const double wy = 0.28 * std::sin(2 * k * x + 0.7) + 0.12 * std::sin(4 * k * x + 2.1);
            // Applied after both offsets are known, so that each is taken from the unbent
            // position. Their waves use whole multiples of k and so repeat with the pattern.
            x += wx;
            y += wy;
            const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
            double f1 = 1e9, f2 = 1e9;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    double fx, fy;
                    feature(cx + dx, cy + dy, &fx, &fy);
                    const double d = std::hypot(fx - x, fy - y);
                    // Keeps the two smallest distances; a new nearest point pushes the old one
                    // into second place.
                    if (d < f1) {
                        f2 = f1;
                        f1 = d;
                    } else if (d < f2) {
                        f2 = d;
                    }
                }
            }
            // A bright core along the borders between cells with a soft glow
            // round it, brighter in some stretches of the net than in others.
            const double edge = f2 - f1;
            // On a border edge is 0 and the line is at its full 1. At 0.05 it has dropped to about
            // 0.51, and at 0.2 to about 0.09, nearly all of it glow.
            const double line = 0.75 * std::exp(-(edge * edge) / (0.05 * 0.05)) + 0.25 * std::exp(-(edge * edge) / (0.2 * 0.2));
            const double patch = 0.55 + 0.45 * std::sin(k * x + 0.5) * std::sin(2 * k * y + 1.9);
            const double v = std::clamp(line * patch, 0.0, 1.0);
            out[static_cast<std::size_t>(py) * side + px] = static_cast<uint8_t>(std::lround(255.0 * v));
        }
    }
    return out;
}

void WaterLayers::setUp() {
    // Lets setUp be called again without leaking the earlier texture.
    release();
    const std::vector<uint8_t> pattern = causticPattern(kCausticSide, kCausticCells);
    // Grey in an opaque RGBA texture: it tints and lights exactly as a
    // luminance texture would, and the software renderer samples it faster.
    std::vector<uint8_t> rgba(pattern.size() * 4, 255);
    for (std::size_t i = 0; i < pattern.size(); ++i) rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = pattern[i];
    glGenTextures(1, &caustics_);
    glBindTexture(GL_TEXTURE_2D, caustics_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCausticSide, kCausticSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // No mipmaps are uploaded, so the default minifying filter would leave the texture incomplete
    // and unusable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // drawCaustics uses coordinates well outside 0 to 1, which drift further with time, so the
    // pattern has to repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void WaterLayers::release() {
    if (caustics_ != 0) glDeleteTextures(1, &caustics_);
    // Zero means no texture: drawCaustics then draws nothing, and a second release does nothing.
    caustics_ = 0;
}

void WaterLayers::drawGradient(const WaterPalette& palette, const WaterView& view) const {
    constexpr int kBands = 6;
    glBegin(GL_QUAD_STRIP);
    // Seven pairs of vertices bound the six bands, with v running from 0 at the bottom to 1 at the
    // top. GL blends the colours between them.
    for (int i = 0; i <= kBands; ++i) {
        const float v = static_cast<float>(i) / kBands;
        colour(waterAt(palette, v), 1.0f);
        const float y = static_cast<float>(view.bottom + (view.top - view.bottom) * v);
        glVertex3f(static_cast<float>(view.left), y, kFar);
        glVertex3f(static_cast<float>(view.right), y, kFar);
    }
    glEnd();

    // The bright water just under the surface.
    if (palette.lightStrength <= 0.0f) return;
    const float height = static_cast<float>(view.top - view.bottom);
    const float top = static_cast<float>(view.top), band = 0.16f * height;
    // Adds light instead of covering the gradient; the strip fades to nothing 16% of the height
    // below the top. The usual blending is put back afterwards.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBegin(GL_QUADS);
    colour(palette.light, 0.10f * palette.lightStrength);
    glVertex3f(static_cast<float>(view.right), top, kFar);
    glVertex3f(static_cast<float>(view.left), top, kFar);
    colour(palette.light, 0.0f);
    glVertex3f(static_cast<float>(view.left), top - band, kFar);
    glVertex3f(static_cast<float>(view.right), top - band, kFar);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Leaves additive blending set, so whoever draws next must choose its own blend function.
void WaterLayers::drawRays(const WaterPalette& palette, const WaterView& view, double seconds) const {
    if (palette.lightStrength <= 0.0f) return;
    const float width = static_cast<float>(view.right - view.left);
    const float height = static_cast<float>(view.top - view.bottom);
    // Starts a little above the view, so the shafts' upper ends stay out of sight.
    const float top = static_cast<float>(view.top) + 0.05f * height;
    const float centre = static_cast<float>(view.left + view.right) / 2;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    // Shafts from the sun above and to the left, each swaying and breathing
    // at its own slow pace; they widen and fade as they go down.
    for (int i = 0; i < kRayCount; ++i) {
        const auto u = static_cast<uint32_t>(i);
        // At most 0.35 of a ray's sixth of the width. As ray centres start in the middle of their
        // sixths, each top stays within its own and the rays can't swap places.
        const double sway = 0.35 * std::sin(seconds * (0.07 + 0.05 * hashUnit(u, 3)) + kTwoPi * hashUnit(u, 4));
        const float x0 = static_cast<float>(view.left) +
                         width * static_cast<float>((i + 0.5 + sway) / kRayCount);
        const float length = height * (0.5f + 0.3f * hashUnit(u, 5));
        // The first term leans every shaft to the right; the second spreads them away from the
        // middle of the view.
        const float x1 = x0 + 0.35f * length + 0.3f * (x0 - centre);
        const float w0 = (0.05f + 0.05f * hashUnit(u, 6)) * width / 5.0f * 2.0f;
        const float w1 = w0 * 1.9f;
        // Ranges from 0.1 to 1, so a ray dims but doesn't go out.
        const double breath = 0.55 + 0.45 * std::sin(seconds * (0.21 + 0.17 * hashUnit(u, 7)) + kTwoPi * hashUnit(u, 8));
        const float a = palette.lightStrength * (0.05f + 0.05f * hashUnit(u, 9)) * static_cast<float>(breath);
        const float y1 = top - length;
        // Two strips share the middle line. Its top vertex alone has any alpha, so the light fades
        // both sideways and downwards.
        glBegin(GL_TRIANGLE_STRIP);
        colour(palette.light, 0.0f);
        glVertex3f(x0 - w0, top, kFar);
        glVertex3f(x1 - w1, y1, kFar);
        colour(palette.light, a);
        glVertex3f(x0, top, kFar);
        colour(palette.light, 0.0f);
        glVertex3f(x1, y1, kFar);
        glVertex3f(x0 + w0, top, kFar);
        glVertex3f(x1 + w1, y1, kFar);
        glEnd();
    }
}

void WaterLayers::drawCaustics(const WaterPalette& palette, const WaterView& view, double seconds) const {
    if (caustics_ == 0 || palette.lightStrength <= 0.0f) return;
    const double width = view.right - view.left, height = view.top - view.bottom;
    const double bandTop = view.bottom + kCausticBand * height;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, caustics_);
    // Multiplies the light's colour by the grey texel, so dark parts of the net add nothing. The
    // texture is opaque, so the alpha comes from the vertex alone.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The floor seen at a slant: the net is finer towards the back, and it
    // ripples as the surface above moves.
    auto vertex = [&](int col, int row) {
        const double s = static_cast<double>(row) / kCausticRows;  // 0 at the bottom
        const double x = view.left + width * col / kCausticColumns;
        const double y = view.bottom + (bandTop - view.bottom) * s;
        // Texture repeats grow 1.9 times from the bottom of the band to its top, which makes the
        // net look finer there.
        const double across = (x - (view.left + view.right) / 2) / 5.0 * (1.0 + 0.9 * s);
        double tu = 2.2 * across + 0.020 * seconds;
        // The squared term packs the rows closer towards the back: the lowest quarter of the band
        // covers about 0.28 of the texture, the highest about 0.62.
        double tv = 0.9 * s + 0.9 * s * s - 0.013 * seconds;
        tu += 0.035 * std::sin(6.0 * tv + 0.9 * seconds);
        tv += 0.035 * std::sin(5.0 * tu - 0.7 * seconds);
        // Full light at the bottom, about a third halfway up and none at the top, so the band has
        // no visible upper edge.
        const float fade = static_cast<float>(std::pow(1.0 - s, 1.6));
        colour(palette.light, kCausticLight * palette.lightStrength * fade);
        glTexCoord2d(tu, tv);
        glVertex3d(x, y, kFar);
    };
    for (int row = 0; row < kCausticRows; ++row) {
        glBegin(GL_QUAD_STRIP);
        for (int col = 0; col <= kCausticColumns; ++col) {
            // The upper vertices of one strip are computed exactly like the lower ones of the
            // next, so neighbouring strips meet without a gap.
            vertex(col, row + 1);
            vertex(col, row);
        }
        glEnd();
    }
    // Texturing is switched off again because the gradient and the rays are drawn with plain
    // colours.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void WaterLayers::addParticles(const WaterPalette& palette, const WaterView& view, double seconds,
                               GlowSprites* sprites) const {
    const double width = view.right - view.left, height = view.top - view.bottom;
    const double margin = 0.1;
    for (int i = 0; i < kParticleCount; ++i) {
        const auto u = static_cast<uint32_t>(i);
        // Depth runs from -3 to just under 1, which the next line maps to 0 to 1.
        const double z = -3.0 + 4.0 * hashUnit(u, 10);
        const double near = (z + 3.0) / 4.0;  // 0 far ... 1 near
        // Slowly rising and wandering; the nearer ones pass faster.
        const double rise = (0.015 + 0.025 * hashUnit(u, 11)) * (0.6 + 0.6 * near);
        const double wander = 0.05 * std::sin(seconds * (0.15 + 0.2 * hashUnit(u, 12)) + kTwoPi * hashUnit(u, 13));
        // The margin on each side is wider than the largest speck's radius, about 0.018, so a
        // speck wraps round outside the view's edges rather than popping in or out inside them.
        const double spanX = width + 2 * margin, spanY = height + 2 * margin;
        double x = std::fmod(hashUnit(u, 14) * spanX + 0.006 * seconds + wander, spanX);
        double y = std::fmod(hashUnit(u, 15) * spanY + rise * seconds, spanY);
        // fmod keeps the sign of its first argument, and wander can pull a small x below zero. The
        // height has no such term and stays positive for times from 0 on.
        if (x < 0) x += spanX;
        x += view.left - margin;
        y += view.bottom - margin;
        // The depth factor goes from 0.6 at the back to 1 at the front, so distant specks are
        // smaller.
        const float radius = static_cast<float>((0.006 + 0.012 * hashUnit(u, 16)) * ((z + 6.0) / 10.0 + 0.3));
        const double twinkle = 0.7 + 0.3 * std::sin(seconds * (0.5 + hashUnit(u, 17)) + kTwoPi * hashUnit(u, 18));
        const float light = palette.lightStrength *
                            static_cast<float>((0.10 + 0.22 * hashUnit(u, 19)) * (0.45 + 0.55 * near) * twinkle);
        // The colour is multiplied by the brightness beforehand, as no alpha is passed.
        sprites->add(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), radius,
                     palette.light.r * light, palette.light.g * light, palette.light.b * light);
    }
}

}  // namespace aquarium
