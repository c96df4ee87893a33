// SPDX-License-Identifier: MIT
// The tour table: the fixed points and the rules every path keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "escape_kernel.h"
#include "colour.h"
#include "tour_table.h"

using namespace mandelbrot;

namespace {

// Pattern 0 in full.
const double kPattern0[10][3] = {
    {-0.6, 0.0, 2.5},
    {-0.018749999999999933, 0.925, 0.47619047619047616},
    {-0.03779761904761911, 0.8148809523809524, 0.1220238095238095},
    {-0.029408482142857205, 0.8350911458333333, 0.05055272108843537},
    {-0.014084688562925234, 0.8259284651360544, 0.013480725623582766},
    {-0.006459653132086232, 0.8298884282879819, 0.0032096965770435156},
    {-0.008425592285525385, 0.8292665495761797, 0.0005808022377507314},
    {-0.008176936327488353, 0.8289852234922692, 0.00011892617249181642},
    {-0.008169131797418579, 0.8290368820484454, 2.3218919391259397e-05},
    {-0.008170728098126728, 0.8290424691009239, 1.2162291109707303e-06},
};

// The first and the last point of every pattern: x, y, r, then x, y, r.
const double kEnds[30][6] = {
    {-0.6, 0.0, 2.5, -0.008170728098126728, 0.8290424691009239, 1.2162291109707303e-06},
    {-1.75, -0.00625, 0.14285714285714285, -1.781118523025697, 0.000414541366278433, 2.400294067429495e-08},
    {-0.7333740752551021, -0.24133965242346941, 0.016264285714285717, -0.7414488080422821, -0.24307432208375757, 9.912331586677473e-09},
    {-0.6, 0.0, 2.5, -0.8310056585251974, -0.21191712330078294, 1.3945309207411101e-08},
    {0.3719642857142858, -0.0017857142857142863, 0.11946428571428572, 0.2570105712049612, 0.0009505244211719679, 1.0903343961518689e-07},
    {-0.3704450113378684, 0.6620082199546485, 0.03707908163265306, -0.3554839019125938, 0.6547795190053655, 5.535313453596262e-08},
    {-1.1552380952380952, 0.3711309523809524, 0.1686904761904762, -1.2532030573915944, 0.385011599409019, 3.087525716800076e-09},
    {0.3857656250000001, -0.10911197916666668, 0.0030753968253968253, 0.38467644112721383, -0.10919296104522036, 1.2612795016062845e-10},
    {0.26065051020408175, 0.0018176020408163247, 0.000826044703595724, 0.2606520603103865, 0.0019448585291600743, 1.7218036768372555e-09},
    {-0.6, 0.0, 2.5, -0.8095603164580178, -0.20754092806796254, 3.825585859634871e-09},
    {-0.6, 0.0, 2.5, -0.8160116567223974, 0.17418044773209576, 1.0523022814568002e-06},
    {0.3261533782798834, 0.03718103862973761, 0.007280494238511731, 0.3267356033446651, 0.03577318119811152, 2.9458866977076704e-08},
    {-0.38749999999999996, 0.65625, 0.08571428571428572, -0.35552781139078765, 0.6792095422290472, 3.575104799707195e-09},
    {-1.2617857142857143, 0.07651785714285712, 0.05020408163265306, -1.244669581340083, 0.09278784742416757, 5.0366705177198676e-08},
    {-0.96875, 0.3375, 0.1523809523809524, -0.9923984258501086, 0.2934934875271143, 2.046645429572958e-08},
    {0.08937500000000011, 0.6431250000000001, 0.029523809523809525, 0.10058353520613968, 0.6307198232829883, 9.913598617454556e-09},
    {-0.6, 0.0, 2.5, -0.3769086438836019, 0.6766223830933417, 4.1894421161023834e-11},
    {0.31468367346938775, 0.02963520408163265, 0.002274052478134111, 0.3142182833369004, 0.02932089857660553, 6.988005652842172e-10},
    {0.3812755102040817, -0.09091836734693877, 0.003965014577259475, 0.3797064960816589, -0.09086311188968287, 1.0920504945697011e-11},
    {0.3511028911564626, -0.06444713718820862, 0.0061641291437209795, 0.35536043411209367, -0.06410168420220862, 1.6201810424222418e-09},
    {0.34054843564409903, 0.048092909782960803, 0.0028803327831510533, 0.34108803258029347, 0.04636749778960366, 2.451232501793e-10},
    {0.3326785714285715, -0.04023809523809524, 0.03492063492063492, 0.3351785736481471, -0.046400154066769575, 1.8566578618920173e-08},
    {-1.627511513335493, 0.0027395961559226866, 0.0001788226099207635, -1.6275662702355898, 0.0026701491750041315, 4.447301184718541e-12},
    {0.27702380952380956, -0.007226190476190477, 0.0014331065759637187, 0.27724989572121994, -0.00694813517860112, 2.9804015345084163e-10},
    {-1.0222437641723354, -0.37259410430839, 0.00014512471655328798, -1.0221966675896488, -0.37258592604888907, 1.9928468344416888e-11},
    {-0.2175111607142857, 1.1144308035714285, 0.001173469387755102, -0.21752996774149885, 1.1146040130670802, 3.1841890877741965e-11},
    {-0.1535441367022999, 1.0387014901198575, 4.5413176608511886e-05, -0.15356304080336503, 1.0387196891080712, 7.94240881884459e-12},
    {0.0023557445200303225, 0.6381072751322752, 0.0004199978404060037, 0.002425884411964983, 0.6379467978312331, 1.3590814977174022e-11},
    {0.35986524133462905, 0.6460351068999028, 0.00013198204451848766, 0.35977887018659355, 0.6460342000162536, 3.634031883261681e-11},
    {-1.2400399527974455, -0.41589755965878417, 0.00038669225859007893, -1.2399409773099013, -0.4158044105856827, 1.600304580594206e-11},
};

// Values are compared with EXPECT_EQ on doubles, not within a tolerance, so a table entry that is
// rounded or recomputed with a different last bit fails here. Pattern 0 is pinned at each of its
// points, the other patterns only at their first and last.
TEST(TourTable, FixedPoints) {
    // kPattern0 has ten rows, so this loop relies on kPointsPerPattern being no larger than 10; a
    // longer path needs more rows here first.
    for (int k = 0; k < kPointsPerPattern; ++k) {
        const TourPoint p = tourPoint(0, k);
        EXPECT_EQ(p.x, kPattern0[k][0]) << "point " << k;
        EXPECT_EQ(p.y, kPattern0[k][1]) << "point " << k;
        EXPECT_EQ(p.r, kPattern0[k][2]) << "point " << k;
    }
    // kEnds holds one row per pattern, 30 in all, and must grow together with kPatterns or the
    // loop reads past its end.
    for (int i = 0; i < kPatterns; ++i) {
        // The literal 9 is the last index only while a pattern has ten points; the other tests
        // here use the same literal.
        const TourPoint first = tourPoint(i, 0), last = tourPoint(i, 9);
        EXPECT_EQ(first.x, kEnds[i][0]) << "pattern " << i;
        EXPECT_EQ(first.y, kEnds[i][1]) << "pattern " << i;
        EXPECT_EQ(first.r, kEnds[i][2]) << "pattern " << i;
        EXPECT_EQ(last.x, kEnds[i][3]) << "pattern " << i;
        EXPECT_EQ(last.y, kEnds[i][4]) << "pattern " << i;
        EXPECT_EQ(last.r, kEnds[i][5]) << "pattern " << i;
    }
    // The table is read pattern-major as (x, y, r).
    EXPECT_EQ(mpos[3 * 10 * 7 + 3 * 9 + 2], tourPoint(7, 9).r);
}

// A point is a view centred on (x, y) that reaches r to each side and 0.75 r up and down, the 4:3
// shape behind the 0.75 factors below.
TEST(TourTable, EveryPathHomesInWithinTheRules) {
    for (int i = 0; i < kPatterns; ++i) {
        const TourPoint last = tourPoint(i, 9);
        // Starts at 1 because each point is measured against the one before it; point 0 has no
        // predecessor.
        for (int k = 1; k < kPointsPerPattern; ++k) {
            const TourPoint before = tourPoint(i, k - 1), p = tourPoint(i, k);
            SCOPED_TRACE(testing::Message() << "pattern " << i << " point " << k);
            // Inside the visible part of the view before it.
            EXPECT_LE(std::fabs(p.x - before.x), before.r);
            // For pattern 0, point 1 lies 0.925 above point 0, and the limit is 0.75 * 2.5 =
            // 1.875.
            EXPECT_LE(std::fabs(p.y - before.y), 0.75 * before.r);
            // 1.9 to 45 times narrower.
            EXPECT_GE(before.r / p.r, 1.9);
            // Pattern 0 opens with 2.5 / 0.476 = 5.25, and its last step, from 2.32e-05 to
            // 1.22e-06, narrows about 19 times.
            EXPECT_LE(before.r / p.r, 45);
            // Every view on the way shows the place the pattern ends at.
            EXPECT_LE(std::fabs(last.x - p.x), p.r);
            // At k = 9 the point is compared with itself, so both distances are 0 and the check
            // holds trivially; it constrains the points before that.
            EXPECT_LE(std::fabs(last.y - p.y), 0.75 * p.r);
        }
        // The whole zoom is the product of the nine step ratios. The step limits alone would let
        // it range from about 320 (1.9 to the ninth) to about 7.6e14 (45 to the ninth), so the
        // total needs its own, tighter bounds. Pattern 0 comes to about 2.06e6.
        const double total = tourPoint(i, 0).r / last.r;
        EXPECT_GE(total, 2.4e5) << "pattern " << i;
        EXPECT_LE(total, 6e10) << "pattern " << i;
    }
}

// The zoom to the next point ends with the next view filling the screen, so
// that view must lie inside what the saver built of the one before (rows 1 to
// 14 of the mosaic: x +- r, y +- 0.875 r), or the zoom would show unbuilt tiles.
TEST(TourTable, EachViewLiesInTheBuiltPartOfTheOneBefore) {
    // Unlike the centre checks in the test above, these take in the next view's full extent.
    // Neither vertical rule implies the other: a very narrow view could have its centre beyond
    // 0.75 r and still fit within 0.875 r.
    for (int i = 0; i < kPatterns; ++i)
        for (int k = 1; k < kPointsPerPattern; ++k) {
            const TourPoint before = tourPoint(i, k - 1), p = tourPoint(i, k);
            // Centre offset plus half width gives the far edge. For pattern 0, point 1: 0.58125 +
            // 0.47619 = 1.05744, against 2.5.
            EXPECT_LE(std::fabs(p.x - before.x) + p.r, before.r) << "pattern " << i << " point " << k;
            // A mosaic row is r / 8 high, so fourteen rows span 1.75 r, or 0.875 r either side of
            // the centre. For pattern 0, point 1: 0.925 + 0.35714 = 1.28214, against 2.1875.
            EXPECT_LE(std::fabs(p.y - before.y) + 0.75 * p.r, 0.875 * before.r) << "pattern " << i << " point " << k;
        }
}

// The points chosen between the fixed ones show structure: not mostly the
// black inside of the set and not one flat colour.
TEST(TourTable, ChosenViewsAreWorthLookingAt) {
    // 32 by 24 keeps the 4:3 shape, so samples are r / 16 apart in both directions.
    constexpr int w = 32, h = 24, bins = 12;
    // Pattern 0 and the end points of the others are left out, since FixedPoints already pins them
    // to exact values.
    for (int i = 1; i < kPatterns; ++i)
        for (int k = 1; k < kPointsPerPattern - 1; ++k) {
            const TourPoint p = tourPoint(i, k);
            double re[w * h], im[w * h], norms[w * h];
            int counts[w * h];
            // Samples run row by row: t % w is the column and t / w, an integer division, the row.
            for (int t = 0; t < w * h; ++t) {
                // The added 0.5 puts each sample in the middle of its cell: column 0 falls at x -
                // 0.96875 r and column 31 at x + 0.96875 r.
                re[t] = p.x - p.r + 2 * p.r * (t % w + 0.5) / w;
                im[t] = p.y - 0.75 * p.r + 1.5 * p.r * (t / w + 0.5) / h;
            }
            // One call covers all 768 samples and fills counts and norms, which are uninitialised
            // until then.
            activeEscapeKernel()(Fractal::Mandelbrot, re, im, w * h, counts, norms);
            int black = 0, hist[bins] = {};
            for (int t = 0; t < w * h; ++t) {
                const double v = smoothedValue(Fractal::Mandelbrot, counts[t], norms[t]);
                // Values of zero or more count as black. The continue also keeps them from the
                // logarithm below, which needs a negative v.
                if (v >= 0) {
                    ++black;
                    continue;
                }
                double hue = std::log(-v);
                // Only the fraction of the logarithm picks the bin, so values a factor e apart
                // share one. For v = -10 the logarithm is 2.3026, and 0.3026 * 12 = 3.63 gives bin
                // 3. The min matters when hue is a tiny negative number: the fraction then rounds
                // to 1.0, which would index bin 12, past the end.
                ++hist[std::min(bins - 1, static_cast<int>((hue - std::floor(hue)) * bins))];
            }
            const int busiest = *std::max_element(hist, hist + bins);
            SCOPED_TRACE(testing::Message() << "pattern " << i << " point " << k);
            // Integer arithmetic makes the limit 537, so at most 536 of the 768 samples may be
            // black.
            EXPECT_LT(black, w * h * 7 / 10);
            // The share is taken of the coloured samples, not of all: with 500 black, 268 remain
            // and the fullest bin must stay below 214.
            EXPECT_LT(busiest, (w * h - black) * 8 / 10);
        }
}

}  // namespace
