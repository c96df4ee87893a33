// SPDX-License-Identifier: MIT
// The aquarium's background: 40 s of calm water, stereo, made to loop. Every
// periodic part completes whole cycles in the loop, filters and echoes run as
// if the loop repeated, and bubbles that run past the end continue at the
// start; the loop point sits in a quiet trough of the slow swell. The module
// restarts the sound only when a poll has seen it end, so every restart leaves
// a pause of a frame or more: both ends fade to silence, which turns that
// pause into a short hush inside the trough instead of a break in the wash.

#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

constexpr double kLoopSeconds = 40.0;
constexpr double kSeamFadeSeconds = 0.4;

// A frequency near the wanted one that completes whole cycles in the loop.
double loopFrequency(double wanted) { return std::round(wanted * kLoopSeconds) / kLoopSeconds; }

Signal channel(std::uint64_t seed, double detune) {
    Rng rng(seed);
    Signal s = silence(kLoopSeconds);
    const std::size_t n = s.size();

    // The wash: dark noise with a slow swell, two per loop, quietest at the seam.
    Signal wash(n);
    for (double& v : wash) v = rng.noise();
    processCircular(wash, [](Signal& x) {
        filter(x, Biquad::lowPass(420));
        filter(x, Biquad::lowPass(900));
    });
    // A drone of open fifths, barely there.
    const double drone[3][2] = {{55, 0.5}, {82.5, 0.3}, {110, 0.18}};
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double swell = 0.3 + 0.7 * (0.5 - 0.5 * std::cos(kTwoPi * t / 20.0));
        double drift = 0.5 - 0.5 * std::cos(kTwoPi * t / 40.0 + 0.8);
        double tone = 0;
        for (const auto& d : drone) {
            double f = loopFrequency(d[0] + detune);
            tone += d[1] * std::sin(kTwoPi * f * t) * (0.6 + 0.4 * std::sin(kTwoPi * t / 13.333333333333334 + d[0]));
        }
        s[i] = wash[i] * 1.6 * swell + tone * 0.22 * (0.4 + 0.6 * drift) * swell;
    }

    // Now and then a few bubbles drift up somewhere in the tank.
    for (int cluster = 0; cluster < 14; ++cluster) {
        double at = rng.range(0, kLoopSeconds);
        int count = 2 + static_cast<int>(rng.range(0, 6));
        for (int b = 0; b < count; ++b)
            mixAt(s, bubble(rng.range(300, 900), rng.range(0.02, 0.05), rng.range(0.3, 0.8)),
                  at + b * rng.range(0.06, 0.2), rng.range(0.05, 0.14), true);
    }
    processCircular(s, [seed](Signal& x) {
        filter(x, Biquad::lowPass(3200));
        reverb(x, 0.4, 2.2, 0.5, seed + 1);
    });
    return s;
}

}  // namespace

Sound aquariumBackground() {
    Sound sound{"11", channel(1111, 0.0), channel(2222, 0.3)};
    double peak = 0;
    for (double v : sound.left) peak = std::fmax(peak, std::fabs(v));
    for (double v : sound.right) peak = std::fmax(peak, std::fabs(v));
    // Kept soft: it plays under everything else, all the time.
    for (double& v : sound.left) v *= 0.35 / peak;
    for (double& v : sound.right) v *= 0.35 / peak;
    fadeEdges(sound.left, kSeamFadeSeconds, kSeamFadeSeconds);
    fadeEdges(sound.right, kSeamFadeSeconds, kSeamFadeSeconds);
    return sound;
}

}  // namespace soundgen
