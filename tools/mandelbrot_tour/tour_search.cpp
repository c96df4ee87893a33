// SPDX-License-Identifier: MIT
// Chooses points 1 to 8 of tour patterns 1 to 29 and prints the tour table.
//
// Points 0 and 9 of each pattern are given. Walking from point 0, each next
// point is the best-looking candidate among those that
//   - lie inside the part of the previous view the saver builds (the next
//     view fits within x +- r and y +- 0.875 r of the previous one) and
//     inside its visible part (|dx| <= r, |dy| <= 0.75 r),
//   - are 3 to 30 times narrower, leaving a ratio the remaining steps can
//     reach, and
//   - keep the last point within 0.45 of the view's half-size, so the path
//     homes in on it and the last step always fits.
// A candidate's look is measured on a coarse sample of its visible view: the
// spread of hues over the escaped points, less for a view mostly inside the set.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "colour.h"
#include "escape_kernel.h"
#include "tour_table.h"

using namespace mandelbrot;

namespace {

constexpr double kMinRatio = 3, kMaxRatio = 30;
constexpr double kHoming = 0.45;
constexpr int kSampleW = 48, kSampleH = 36, kHueBins = 12;
constexpr int kCentreSteps = 7;

struct Look {
    double score, black, spread;
};

// Hue spread (normalised entropy, 0-1) and share of black texels of a view.
Look lookOf(double x, double y, double r) {
    static thread_local std::vector<double> re(kSampleW * kSampleH), im(kSampleW * kSampleH), norms(kSampleW * kSampleH);
    static thread_local std::vector<int> counts(kSampleW * kSampleH);
    for (int j = 0; j < kSampleW; ++j)
        for (int k = 0; k < kSampleH; ++k) {
            re[j * kSampleH + k] = x - r + 2 * r * (j + 0.5) / kSampleW;
            im[j * kSampleH + k] = y - 0.75 * r + 1.5 * r * (k + 0.5) / kSampleH;
        }
    activeEscapeKernel()(Fractal::Mandelbrot, re.data(), im.data(), kSampleW * kSampleH, counts.data(), norms.data());
    int hist[kHueBins] = {};
    int black = 0, escaped = 0;
    for (int i = 0; i < kSampleW * kSampleH; ++i) {
        double v = smoothedValue(Fractal::Mandelbrot, counts[i], norms[i]);
        if (v >= 0) {
            ++black;
            continue;
        }
        double hue = std::log(-v);
        hue -= std::floor(hue);
        ++hist[std::min(kHueBins - 1, static_cast<int>(hue * kHueBins))];
        ++escaped;
    }
    double entropy = 0;
    for (int h : hist)
        if (h > 0) {
            double p = static_cast<double>(h) / escaped;
            entropy -= p * std::log(p);
        }
    Look look;
    look.black = static_cast<double>(black) / (kSampleW * kSampleH);
    look.spread = escaped > 0 ? entropy / std::log(static_cast<double>(kHueBins)) : 0;
    look.score = look.spread * (look.black > 0.5 ? (1 - look.black) / 0.5 : 1.0);
    return look;
}

struct Pattern {
    TourPoint p[kPointsPerPattern];
    Look look[kPointsPerPattern];
};

void choose(Pattern& pat) {
    const TourPoint last = pat.p[kPointsPerPattern - 1];
    for (int k = 1; k < kPointsPerPattern - 1; ++k) {
        const TourPoint prev = pat.p[k - 1];
        const int stepsLeft = kPointsPerPattern - 1 - k;  // after point k
        const double ideal = std::pow(prev.r / last.r, 1.0 / (stepsLeft + 1));
        double bestScore = -1;
        TourPoint best{};
        for (double q = kMinRatio; q <= kMaxRatio; q *= 1.25) {
            const double r = prev.r / q;
            const double rest = r / last.r;
            if (rest < std::pow(kMinRatio, stepsLeft) || rest > std::pow(kMaxRatio, stepsLeft)) continue;
            // The next view fits the built part of the previous one and keeps the last point near its centre.
            const double stepX = prev.r - r;
            const double stepY = std::min(0.75 * prev.r, 0.875 * prev.r - 0.75 * r);
            const double lox = std::max(prev.x - stepX, last.x - kHoming * r);
            const double hix = std::min(prev.x + stepX, last.x + kHoming * r);
            const double loy = std::max(prev.y - stepY, last.y - 0.75 * kHoming * r);
            const double hiy = std::min(prev.y + stepY, last.y + 0.75 * kHoming * r);
            if (lox > hix || loy > hiy) continue;
            const double closeness = std::exp(-std::pow(std::log(q / ideal), 2) / (2 * 0.8 * 0.8));
            for (int a = 0; a < kCentreSteps; ++a)
                for (int b = 0; b < kCentreSteps; ++b) {
                    const double x = lox + (hix - lox) * a / (kCentreSteps - 1);
                    const double y = loy + (hiy - loy) * b / (kCentreSteps - 1);
                    const double score = lookOf(x, y, r).score * closeness;
                    if (score > bestScore) {
                        bestScore = score;
                        best = {x, y, r};
                    }
                }
        }
        if (bestScore < 0) {
            std::fprintf(stderr, "no candidate for a point %d\n", k);
            std::exit(1);
        }
        pat.p[k] = best;
    }
}

}  // namespace

int main() {
    std::vector<Pattern> patterns(kPatterns);
    for (int i = 0; i < kPatterns; ++i)
        for (int k = 0; k < kPointsPerPattern; ++k) patterns[i].p[k] = tourPoint(i, k);
    std::vector<std::thread> workers;
    for (int i = 1; i < kPatterns; ++i) workers.emplace_back([&patterns, i] { choose(patterns[i]); });
    for (auto& w : workers) w.join();

    std::printf(
        "#include \"tour_table.h\"\n\n"
        "namespace mandelbrot {\n\n"
        "// Points 0 and 9 of every pattern and the whole of pattern 0 are fixed; the\n"
        "// intermediate points of patterns 1 to 29 were chosen by tools/mandelbrot_tour,\n"
        "// which keeps each view inside the built part of the one before and picks,\n"
        "// among the places that still lead to the last point, the most varied picture.\n"
        "const double mpos[kPatterns * kPointsPerPattern * 3] = {\n");
    for (int i = 0; i < kPatterns; ++i) {
        std::printf("    // pattern %d\n", i);
        for (int k = 0; k < kPointsPerPattern; ++k) {
            const TourPoint& p = patterns[i].p[k];
            std::printf("    %.17g, %.17g, %.17g,\n", p.x, p.y, p.r);
            Look look = lookOf(p.x, p.y, p.r);
            std::fprintf(stderr, "%2d.%d  r %-10.3g ratio %-6.2f black %.2f spread %.2f\n", i, k, p.r,
                         k > 0 ? patterns[i].p[k - 1].r / p.r : 0.0, look.black, look.spread);
        }
    }
    std::printf(
        "};\n\n"
        "TourPoint tourPoint(int pattern, int point) {\n"
        "    const double* p = mpos + (pattern * kPointsPerPattern + point) * 3;\n"
        "    return {p[0], p[1], p[2]};\n"
        "}\n\n"
        "}  // namespace mandelbrot\n");
    return 0;
}
