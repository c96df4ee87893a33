// SPDX-License-Identifier: MIT
// Where a creature's pictures are drawn in its square: one picture by its
// bands, two fading into each other by the bands of both, drawn once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "creature_cover.h"

using namespace aquarium;

namespace {

// A picture trimmed to `crop` (square coordinates 0 ... 1) with these bands.
CreaturePicture picture(std::vector<PictureBand> bands) {
    CreaturePicture p;
    p.loaded = true;
    p.bands = std::move(bands);
    if (!p.bands.empty()) {
        p.crop = p.bands.front();
        for (const PictureBand& b : p.bands) {
            p.crop.u0 = std::min(p.crop.u0, b.u0);
            p.crop.u1 = std::max(p.crop.u1, b.u1);
            p.crop.v0 = std::min(p.crop.v0, b.v0);
            p.crop.v1 = std::max(p.crop.v1, b.v1);
        }
    }
    return p;
}

bool inside(const SquareRect& r, float x, float y) {
    constexpr float e = 1e-5f;
    return x >= r.x0 - e && x <= r.x1 + e && y >= r.y0 - e && y <= r.y1 + e;
}

bool overlap(const SquareRect& a, const SquareRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

TEST(CreatureCover, ATexelMapsOntoTheTrimmedTextureMirroredOrNot) {
    const CreaturePicture p = picture({{0.25f, 0.75f, 0.5f, 1.0f}});
    float s = 0, t = 0;
    pictureTexel(p, false, -0.5f, 0.0f, &s, &t);  // square (-0.5, 0) is u 0.25, v 0.5
    EXPECT_FLOAT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    pictureTexel(p, true, -0.5f, 1.0f, &s, &t);  // mirrored it shows u 0.75
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(t, 1.0f);
}

TEST(CreatureCover, TwoPicturesOnOneGridAreCoveredBandByBandOnce) {
    // A: bands 0 and 1 on the left; B, mirrored: bands 1 and 2.
    const CreaturePicture a = picture({{0.0f, 0.5f, 0.0f, 0.25f}, {0.1f, 0.4f, 0.25f, 0.5f}});
    const CreaturePicture b = picture({{0.0f, 0.25f, 0.25f, 0.5f}, {0.0f, 0.5f, 0.5f, 0.75f}});
    std::vector<SquareRect> cover;
    blendCover(a, false, b, true, 0.0f, false, &cover);
    ASSERT_EQ(cover.size(), 3u);
    // Band 1: A's x -0.8 ... -0.2 and B's mirrored 0.5 ... 1 as one.
    EXPECT_FLOAT_EQ(cover[1].x0, -0.8f);
    EXPECT_FLOAT_EQ(cover[1].x1, 1.0f);
    EXPECT_FLOAT_EQ(cover[2].x0, 0.0f);
    for (std::size_t i = 0; i < cover.size(); ++i)
        for (std::size_t j = i + 1; j < cover.size(); ++j) EXPECT_FALSE(overlap(cover[i], cover[j])) << i << " " << j;
    // One picture alone: its own bands.
    blendCover(a, false, CreaturePicture{}, false, 0.0f, false, &cover);
    EXPECT_EQ(cover.size(), 2u);
}

TEST(CreatureCover, OtherwiseOneRectangleRoundBoth) {
    const CreaturePicture a = picture({{0.0f, 0.5f, 0.0f, 0.25f}, {0.1f, 0.4f, 0.25f, 0.5f}});
    // Bands on another grid (rows of a different height).
    const CreaturePicture offGrid = picture({{0.5f, 1.0f, 0.2f, 0.4f}});
    struct Case {
        const char* what;
        const CreaturePicture& b;
        float turn;
        bool whole;
    };
    const Case cases[] = {{"another grid", offGrid, 0.0f, false},
                          {"turned", a, 20.0f, false},
                          {"tilted alike", a, 0.0f, true}};
    for (const Case& c : cases) {
        std::vector<SquareRect> cover;
        blendCover(a, false, c.b, false, c.turn, c.whole, &cover);
        ASSERT_EQ(cover.size(), 1u) << c.what;
        // Every corner of both crops, b's turned into a's square, is inside.
        for (const PictureBand* crop : {&a.crop, &c.b.crop}) {
            for (float u : {crop->u0, crop->u1}) {
                for (float v : {crop->v0, crop->v1}) {
                    float x = 2 * u - 1, y = 2 * v - 1;
                    if (crop == &c.b.crop && c.turn != 0.0f) {
                        const double r = c.turn * 3.14159265358979 / 180;
                        const float tx = static_cast<float>(std::cos(r) * x - std::sin(r) * y);
                        y = static_cast<float>(std::sin(r) * x + std::cos(r) * y);
                        x = tx;
                    }
                    EXPECT_TRUE(inside(cover[0], x, y)) << c.what << " " << u << " " << v;
                }
            }
        }
    }
}

TEST(CreatureCover, ATurnedPointReadsTheTurnedPictureWhereItShows) {
    // Turning b by 90 degrees puts its square's point (1, 0) at a's (0, 1).
    float x = 0, y = 0;
    turnedPoint(90.0f, 0.0f, 1.0f, &x, &y);
    EXPECT_NEAR(x, 1.0f, 1e-6f);
    EXPECT_NEAR(y, 0.0f, 1e-6f);
    turnedPoint(0.0f, 0.3f, -0.2f, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.3f);
    EXPECT_FLOAT_EQ(y, -0.2f);
}

TEST(CreatureCover, RowsOfTheScreenCoverEveryBandOnce) {
    // A on bands of a quarter, B (mirrored) on a grid of its own; rows of
    // 0.3 from -0.95: each row is as wide as every band that reaches it.
    const CreaturePicture a = picture({{0.0f, 0.5f, 0.0f, 0.25f}, {0.1f, 0.4f, 0.25f, 0.5f}});
    const CreaturePicture b = picture({{0.5f, 1.0f, 0.2f, 0.4f}});
    std::vector<SquareRect> rows;
    rowCover(a, false, &b, true, -0.95f, 0.3f, &rows);
    ASSERT_FALSE(rows.empty());
    EXPECT_FLOAT_EQ(rows.front().y0, -1.0f);  // from the lowest band ...
    EXPECT_FLOAT_EQ(rows.back().y1, 0.0f);    // ... to the highest, and no further
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) EXPECT_FALSE(overlap(rows[i], rows[j])) << i << " " << j;
        // Rows start on the steps, but for the first.
        if (i > 0) {
            EXPECT_NEAR(std::remainder(rows[i].y0 + 0.95f, 0.3f), 0.0f, 1e-4f) << i;
        }
    }
    // Every band's rectangle lies within the rows that meet it.
    auto covered = [&](const PictureBand& band, bool mirrored) {
        const float x0 = mirrored ? 1 - 2 * band.u1 : 2 * band.u0 - 1, x1 = mirrored ? 1 - 2 * band.u0 : 2 * band.u1 - 1;
        for (float y = 2 * band.v0 - 1 + 0.01f; y < 2 * band.v1 - 1; y += 0.02f) {
            bool in = false;
            for (const SquareRect& r : rows) in = in || (inside(r, x0, y) && inside(r, x1, y));
            if (!in) return false;
        }
        return true;
    };
    for (const PictureBand& band : a.bands) EXPECT_TRUE(covered(band, false));
    for (const PictureBand& band : b.bands) EXPECT_TRUE(covered(band, true));
    // Without rows to follow: the bands themselves.
    rowCover(a, false, nullptr, false, 0.0f, 0.0f, &rows);
    EXPECT_EQ(rows.size(), 2u);
}
