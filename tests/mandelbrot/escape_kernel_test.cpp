// SPDX-License-Identifier: MIT
// The vector kernel against the scalar reference, texel by texel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine_state.h"
#include "escape_kernel.h"
#include "tile.h"
#include "tour_table.h"

using namespace mandelbrot;

namespace {

// Checks the AVX2 escape-time kernel against the scalar one bit for bit, then checks the scalar
// counts and smoothed values against known answers. Whole tiles are computed through computeTile
// once per kernel, and the same texels are then rebuilt as flat coordinate arrays and passed to
// escapeRunAvx2 directly. Short runs go straight to both run functions. The kernel choice, tile
// size, fractal and pattern are globals that computeTile depends on, so they must be set before
// each call. The EscapeTime tests use no fixture and therefore also run on processors without
// AVX2.
class VectorKernel : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so escapeRunAvx2 is not called on a
    // processor that lacks its instructions.
    void SetUp() override {
        if (!vectorKernelAvailable()) GTEST_SKIP() << "this processor has no AVX2";
    }
    // Runs after a failed or skipped test too, so a fatal assertion in the middle of a tile does
    // not leave its kernel, size or fractal to later tests.
    void TearDown() override {
        chooseEscapeKernel(KernelChoice::Automatic);
        TEXTURE_SIZE = 64;
        gFractal = 0;
    }
};

// A tile number is row * 16 + column in a 16 by 16 mosaic: 7 * 16 + 6 = 118 is column 6 (118 % 16)
// of row 7 (118 / 16).
struct TileCase {
    const char* what;
    int fractal, size, pattern, point, number;
};

// Whole tiles through the module's own path, once per kernel: the counts,
// |z|^2 and hence every byte must agree, and every texel must be the value the
// reference hassan() gives.
TEST_F(VectorKernel, WholeTilesEqualTheScalarReference) {
    const TileCase cases[] = {
        {"overview, the set's edge", 0, 64, 0, 0, 7 * 16 + 6},
        {"overview, all inside", 0, 32, 0, 0, 8 * 16 + 8},
        {"overview, fast escapes", 0, 32, 0, 0, 0},
        {"mid zoom", 0, 128, 4, 3, 7 * 16 + 7},
        {"deepest point", 0, 64, 22, 9, 8 * 16 + 8},
        {"julia", 1, 64, 0, 0, 7 * 16 + 7},
        {"julia edge tile", 1, 32, 0, 0, 255},
    };
    // Both buffers fit the largest tile at four bytes a texel; smaller tiles use only the front
    // part, which is all that the memcmp below covers.
    std::vector<unsigned char> scalar(kMaxTextureSize * kMaxTextureSize * 4), vector(scalar.size());
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.what);
        gFractal = c.fractal;
        TEXTURE_SIZE = c.size;
        NOWPATTERN = c.pattern;
        chooseEscapeKernel(KernelChoice::Scalar);
        ASSERT_TRUE(computeTile(scalar.data(), c.number, c.point));
        chooseEscapeKernel(KernelChoice::Vector);
        // Without this check a choice that did not take effect could leave the scalar kernel
        // compared with itself.
        ASSERT_STREQ(activeEscapeKernelName(), "avx2");
        ASSERT_TRUE(computeTile(vector.data(), c.number, c.point));
        ASSERT_EQ(0, std::memcmp(scalar.data(), vector.data(), c.size * c.size * 4));

        const Fractal fractal = currentFractal();
        const TourPoint p = tourPoint(c.pattern, c.point);
        const int half = c.size / 2;
        std::vector<double> re, im;
        // The inner loop runs over k, so texel (j, k) lands at index j * size + k. The checking
        // loop below must undo exactly this order: at size 64, t = 130 gives j = 2, k = 2.
        for (int j = 0; j < c.size; ++j)
            for (int k = 0; k < c.size; ++k) {
                re.push_back(fractal == Fractal::Julia ? planeCoordinate(j - half, half, 1, 0, c.number % 16)
                                                       : planeCoordinate(j - half, half, 16 / p.r, p.x, c.number % 16));
                im.push_back(fractal == Fractal::Julia ? planeCoordinate(k - half, half, 1, 0, c.number / 16)
                                                       : planeCoordinate(k - half, half, 16 / p.r, p.y, c.number / 16));
            }
        const int n = static_cast<int>(re.size());
        std::vector<int> counts(n);
        std::vector<double> norms(n);
        // Finished pixels are rounded to bytes and could hide a small difference, so the raw
        // counts and norms are fetched as well.
        escapeRunAvx2(fractal, re.data(), im.data(), n, counts.data(), norms.data());
        for (int t = 0; t < n; ++t) {
            const int j = t / c.size, k = t % c.size;
            const double expect = fractal == Fractal::Julia
                                      ? hassan(j - half, k - half, 10, 0, 0, 1, c.number)
                                      : hassan(j - half, k - half, 4, p.x, p.y, 16 / p.r, c.number);
            const double got = smoothedValue(fractal, counts[t], norms[t]);
            // Comparing bytes demands the same last bit and also tells -0.0 from 0.0, which ==
            // would not.
            ASSERT_EQ(0, std::memcmp(&expect, &got, sizeof got)) << "texel " << j << "," << k;
        }
    }
}

// Runs shorter than, and not a multiple of, the kernel's twelve lanes, with
// texels that stop at very different counts side by side.
TEST_F(VectorKernel, ShortAndRaggedRuns) {
    const double points[][2] = {{-0.3, 0.0}, {2.0, 2.0},   {-0.75, 0.1},  {0.25, 0.0},  {-1.4, 0.0},
                                {-0.1, 0.65}, {10.0, 0.0}, {-0.7453, 0.1127}, {0.3, 0.5}, {-2.0, 0.0},
                                {0.0, -1.0}, {-0.5, 0.5}, {1e-300, -0.0}};
    const int total = sizeof points / sizeof points[0];
    for (Fractal fractal : {Fractal::Mandelbrot, Fractal::Julia}) {
        // Twelve fills the lanes exactly once, and the total of 13 leaves one texel over. Only
        // that longest run reaches the last point, whose real part underflows to 0 when squared.
        for (int n : {1, 3, 7, 11, 12, total}) {
            std::vector<double> re, im;
            for (int i = 0; i < n; ++i) {
                re.push_back(points[i][0]);
                im.push_back(points[i][1]);
            }
            std::vector<int> want(n), got(n);
            std::vector<double> wantNorm(n), gotNorm(n);
            escapeRunScalar(fractal, re.data(), im.data(), n, want.data(), wantNorm.data());
            escapeRunAvx2(fractal, re.data(), im.data(), n, got.data(), gotNorm.data());
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(want[i], got[i]) << "point " << i << " of " << n;
                // Norms are compared only for points that escaped; for those that reached the
                // limit, the count alone must agree.
                if (want[i] < escapeLimit(fractal)) {
                    EXPECT_EQ(0, std::memcmp(&wantNorm[i], &gotNorm[i], sizeof(double)));
                }
            }
        }
    }
}

TEST(EscapeTime, CountsAndSmoothedValues) {
    double norm = 0;
    EXPECT_EQ(escapeCount(Fractal::Mandelbrot, -0.3, 0.0, &norm), kMandelbrotLimit);
    EXPECT_EQ(escapeCount(Fractal::Julia, 0.0, 0.0, &norm), kJuliaLimit);
    // c = 20000: |z|^2 = 4e8 after the first step, escaping with count 0.
    EXPECT_EQ(escapeCount(Fractal::Mandelbrot, 20000.0, 0.0, &norm), 0);
    EXPECT_DOUBLE_EQ(norm, 4e8);
    // The sign carries the meaning: colourTexel paints positive values black.
    EXPECT_GT(smoothedValue(Fractal::Mandelbrot, 0, norm), 0);  // drawn black like the inside
    EXPECT_GT(smoothedValue(Fractal::Mandelbrot, 1, 1.1e8), 0);
    EXPECT_DOUBLE_EQ(smoothedValue(Fractal::Mandelbrot, 5, 1e16), 2 - 5 * LOG2);
    EXPECT_EQ(smoothedValue(Fractal::Mandelbrot, kMandelbrotLimit, 3.0), kMandelbrotLimit);
}

// Counts traced by hand: the Mandelbrot iteration counts from 0 and stops at
// 512, the Julia iteration (c = -0.74543 + 0.11301i) counts from 1 and stops at 255.
TEST(EscapeTime, EachFractalCountsFromItsOwnStart) {
    struct Case {
        const char* what;
        Fractal fractal;
        double re, im;
        int count;
    };
    // The first and fourth cases bracket the escape threshold: 100 * 100 - 0.74543 is about
    // 9999.25, whose square stays just under 1e8 and continues, while 10100 squared is 1.0201e8
    // and stops.
    const Case cases[] = {
        {"c = 100: |z|^2 1e4, then 1.0201e8", Fractal::Mandelbrot, 100, 0, 1},
        {"c inside the main cardioid", Fractal::Mandelbrot, -0.3, 0, 512},
        {"z = 20000 escapes on the first step", Fractal::Julia, 20000, 0, 1},
        {"z = 100: |z|^2 just under 1e8, then 1e16", Fractal::Julia, 100, 0, 2},
        {"z = 0 never escapes", Fractal::Julia, 0, 0, 255},
    };
    for (const Case& c : cases) {
        double norm = 0;
        EXPECT_EQ(escapeCount(c.fractal, c.re, c.im, &norm), c.count) << c.what;
    }
    double norm = 0;
    // This call also fills norm for the next line, and a wrong count ends the test before the norm
    // is used.
    ASSERT_EQ(escapeCount(Fractal::Julia, 20000, 0, &norm), 1);
    EXPECT_GT(smoothedValue(Fractal::Julia, 1, norm), 0) << "a first-step escape is drawn black";
}

}  // namespace
