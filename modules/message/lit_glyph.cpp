// SPDX-License-Identifier: MIT
#include "lit_glyph.h"

#include <algorithm>
#include <cmath>

namespace message {

namespace {

// Shares of the square's side.
constexpr float kShadowRight = 0.035f, kShadowDown = 0.05f;
// The shadow is the character blurred and thickened, so even a thin stroke
// casts one dark enough to stand it apart from those behind.
constexpr float kShadowSoftness = 0.03f;
constexpr float kShadowThickening = 3.0f;
constexpr float kShadowOpacity = 0.85f;
constexpr float kGlowSpread = 0.045f;
// The glow's light next to the character's own.
constexpr float kGlowStrength = 0.75f;

// Three passes of a box blur of this radius come close to a Gaussian blur
// of the given deviation, at a cost that does not grow with it.
int boxRadius(float deviation) {
    return std::max(1, static_cast<int>(std::lround(std::sqrt(deviation * deviation + 0.25f) - 0.5f)));
}

// One pass along rows (step 1) or columns (step side); outside is empty.
void boxPass(std::vector<float>& data, int side, int radius, bool alongRows) {
    std::vector<float> line(static_cast<size_t>(side)), sum(static_cast<size_t>(side) + 1);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < side; ++l) {
        auto at = [&](int i) -> float& {
            return data[static_cast<size_t>(alongRows ? l * side + i : i * side + l)];
        };
        sum[0] = 0;
        for (int i = 0; i < side; ++i) sum[static_cast<size_t>(i) + 1] = sum[static_cast<size_t>(i)] + at(i);
        for (int i = 0; i < side; ++i) {
            const int from = std::max(0, i - radius), to = std::min(side, i + radius + 1);
            line[static_cast<size_t>(i)] = (sum[static_cast<size_t>(to)] - sum[static_cast<size_t>(from)]) * scale;
        }
        for (int i = 0; i < side; ++i) at(i) = line[static_cast<size_t>(i)];
    }
}

std::vector<float> blurred(std::vector<float> data, int side, float deviation) {
    const int radius = boxRadius(deviation);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, side, radius, true);
        boxPass(data, side, radius, false);
    }
    return data;
}

uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f)); }

}  // namespace

int litGlyphMargin(int size) { return std::max(2, size / 8); }

LitGlyph bakeLitGlyph(const TextImage& picture) {
    LitGlyph out;
    const int size = picture.width, margin = litGlyphMargin(size), side = size + 2 * margin;
    if (size <= 0 || picture.height != size) return out;
    const bool colour = picture.coloured && picture.rgb.size() == picture.pixels.size() * 3;
    const size_t texels = static_cast<size_t>(side) * static_cast<size_t>(side);
    // Canvases top row first, the picture in the middle.
    std::vector<float> alpha(texels, 0.0f), shadow(texels, 0.0f);
    std::vector<std::vector<float>> light(colour ? 3 : 1, std::vector<float>(texels, 0.0f));
    const int dx = static_cast<int>(std::lround(kShadowRight * static_cast<float>(size)));
    const int dy = static_cast<int>(std::lround(kShadowDown * static_cast<float>(size)));
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const size_t from = static_cast<size_t>(row * size + col);
            const float a = picture.pixels[from] / 255.0f;
            if (a <= 0) continue;
            const size_t at = static_cast<size_t>((row + margin) * side + col + margin);
            alpha[at] = a;
            for (size_t c = 0; c < light.size(); ++c) light[c][at] = colour ? picture.rgb[from * 3 + c] / 255.0f : a;
            const int sr = row + margin + dy, sc = col + margin + dx;
            if (sr < side && sc < side) shadow[static_cast<size_t>(sr * side + sc)] = a;
        }
    shadow = blurred(std::move(shadow), side, kShadowSoftness * static_cast<float>(size));

    out.side = side;
    out.channels = colour ? 4 : 2;
    out.texels.assign(texels * static_cast<size_t>(out.channels), 0);
    int inkLeft = side, inkRight = -1, inkTop = side, inkBottom = -1;
    std::vector<std::vector<float>> glow;
    for (const auto& channel : light) glow.push_back(blurred(channel, side, kGlowSpread * static_cast<float>(size)));
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            const size_t at = static_cast<size_t>(row * side + col);
            // What lies behind keeps what neither the character nor its shadow covers.
            const float cast = std::min(1.0f, kShadowThickening * shadow[at]);
            const float a = 1.0f - (1.0f - alpha[at]) * (1.0f - kShadowOpacity * cast);
            uint8_t* t = &out.texels[static_cast<size_t>((side - 1 - row) * side + col) * static_cast<size_t>(out.channels)];
            bool lit = byteOf(a) > 0;
            for (size_t c = 0; c < light.size(); ++c) {
                t[c] = byteOf(light[c][at] + kGlowStrength * glow[c][at]);
                lit = lit || t[c] > 0;
            }
            t[out.channels - 1] = byteOf(a);
            if (!lit) continue;
            inkLeft = std::min(inkLeft, col), inkRight = std::max(inkRight, col);
            inkTop = std::min(inkTop, row), inkBottom = std::max(inkBottom, row);
        }
    if (inkRight < 0) return out;
    // A texel of room all round, so filtering does not clip the edge.
    inkLeft = std::max(0, inkLeft - 1), inkTop = std::max(0, inkTop - 1);
    inkRight = std::min(side, inkRight + 2), inkBottom = std::min(side, inkBottom + 2);
    const float s = static_cast<float>(side), n = static_cast<float>(size), m = static_cast<float>(margin);
    out.uLeft = static_cast<float>(inkLeft) / s, out.uRight = static_cast<float>(inkRight) / s;
    out.vBottom = static_cast<float>(side - inkBottom) / s, out.vTop = static_cast<float>(side - inkTop) / s;
    out.left = (static_cast<float>(inkLeft) - m) / n, out.right = (static_cast<float>(inkRight) - m) / n;
    out.bottom = (static_cast<float>(side - inkBottom) - m) / n, out.top = (static_cast<float>(side - inkTop) - m) / n;
    return out;
}

}  // namespace message
