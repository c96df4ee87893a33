// SPDX-License-Identifier: MIT
// Ten short underwater effects, each 1-4 s, mono.

#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

// Under water high frequencies fade quickly: everything goes through this.
void underwater(Signal& s, double cutoff, double wet, std::uint64_t seed) {
    // Filtering first means the echoes are built from sound that is already dulled.
    filter(s, Biquad::lowPass(cutoff));
    reverb(s, wet, 1.2, 0.45, seed);
}

Signal bubblesRising() {
    Rng rng(101);
    Signal s = silence(3.0);
    double t = 0.05;
    // Time, not i, ends the loop. The last bubble starts before 2.3 s, which leaves 0.7 s for it
    // and the echo to die away.
    for (int i = 0; t < 2.3; ++i) {
        // Pitch climbs as the stream rises; the gaps shrink, then spread.
        double progress = t / 2.3;
        // The factor runs from about 1.03 to just under 2.6, so a draw of 450 Hz gives 466 Hz at
        // the start and close to 1170 Hz at the end.
        double f0 = rng.range(380, 520) * (1.0 + 1.6 * progress);
        mixAt(s, bubble(f0, rng.range(0.025, 0.05), rng.range(0.4, 0.9)), t, rng.range(0.5, 1.0));
        // The second factor is 0.98 at the start, 0.6 at progress 0.4 (t = 0.92) and nearly 1.2 at
        // the end. It stays positive, so t keeps advancing and the loop ends.
        t += rng.range(0.04, 0.13) * (0.6 + std::fabs(progress - 0.4));
    }
    underwater(s, 5000, 0.25, 1);
    return s;
}

Signal gurgle() {
    Rng rng(202);
    Signal s = silence(2.2);
    const double bursts[3] = {0.05, 0.6, 1.15};
    for (double start : bursts)
        for (int i = 0; i < 22; ++i)
            mixAt(s, bubble(rng.range(140, 420), rng.range(0.02, 0.06), rng.range(0.2, 1.2)),
                  start + rng.range(0, 0.45), rng.range(0.3, 1.0));
    // A murky burble under the bubbles, swelling with each burst.
    Signal murk = silence(2.2);
    for (double& v : murk) v = rng.noise();
    filter(murk, Biquad::bandPass(260, 1.5));
    for (std::size_t i = 0; i < murk.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The 1.8 Hz swell repeats every 0.556 s, close to the 0.55 s between bursts. The phase of
        // -1.2 puts its crests near 0.25, 0.80 and 1.36 s, about 0.2 s into each burst. Change the
        // burst times and this line together.
        murk[i] *= 0.5 * (1 + std::sin(kTwoPi * 1.8 * t - 1.2)) * std::exp(-t / 1.1);
    }
    mixAt(s, murk, 0, 0.7);
    underwater(s, 2500, 0.3, 2);
    fadeEdges(s, 0.005, 0.3);
    return s;
}

Signal whaleCall() {
    Signal s = silence(4.0);
    // The phase is summed sample by sample because the pitch moves; sin(2 pi f t) with a changing
    // f would bend the pitch wrongly as t grows.
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Rises, holds, sinks: 150 Hz to 310 Hz and down to 180 Hz.
        double glide = t < 1.4 ? 150 + 160 * std::sin(0.5 * kPi * t / 1.4)
                               : 310 - 130 * std::sin(0.5 * kPi * std::min(1.0, (t - 1.4) / 2.0));
        // Vibrato of 1.5 percent, about 4.7 Hz either way at the 310 Hz top. The two glide
        // branches meet at 310 Hz at t = 1.4, so the pitch does not jump there.
        double f = glide * (1 + 0.015 * std::sin(kTwoPi * 4.5 * t));
        phase += kTwoPi * f / kSampleRate;
        // Full level from 0.5 to 2.7 s, then down to zero at 3.6 s. The max stops the factor going
        // negative, which would bring the call back in the last 0.4 s, left here for the echo.
        double env = std::min(1.0, t / 0.5) * std::min(1.0, std::max(0.0, (3.6 - t) / 0.9));
        // The overtones use multiples of the same phase, so they stay in tune through glide and
        // vibrato.
        s[i] = env * (std::sin(phase) + 0.45 * std::sin(2 * phase + 0.3) + 0.2 * std::sin(3 * phase + 1.1));
    }
    // Far away: dark and wrapped in a long echo.
    filter(s, Biquad::lowPass(900));
    reverb(s, 0.55, 2.5, 0.6, 3);
    fadeEdges(s, 0.01, 0.4);
    return s;
}

Signal softSplash() {
    Rng rng(404);
    Signal s = silence(1.6);
    Signal wash = silence(1.0);
    for (std::size_t i = 0; i < wash.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // A 12 ms rise, then a decay that is down to about 0.4 percent when the one-second buffer
        // ends, so its end makes no audible step.
        wash[i] = rng.noise() * std::min(1.0, t / 0.012) * std::exp(-t / 0.18);
    }
    filter(wash, Biquad::bandPass(1400, 0.7));
    mixAt(s, wash, 0, 1.0);
    for (int i = 0; i < 9; ++i)
        mixAt(s, bubble(rng.range(500, 1100), rng.range(0.015, 0.035), 0.6), rng.range(0.12, 0.9),
              rng.range(0.15, 0.45));
    underwater(s, 4000, 0.25, 4);
    fadeEdges(s, 0.002, 0.2);
    return s;
}

Signal glassChime() {
    Signal s = silence(3.2);
    // The ratios are not whole numbers, which gives a struck, bell-like tone instead of a
    // string's. Higher partials are weaker and die sooner.
    const double partials[4] = {1.0, 2.756, 5.404, 8.933};
    const double amps[4] = {1.0, 0.45, 0.22, 0.1};
    const double decays[4] = {1.4, 0.8, 0.45, 0.25};
    const double notes[3][2] = {{0.0, 1318.5}, {0.32, 1975.5}, {0.7, 1568.0}};  // E6, B6, G6
    for (const auto& note : notes) {
        Signal strike = silence(2.4);
        for (std::size_t i = 0; i < strike.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double v = 0;
            for (int p = 0; p < 4; ++p) {
                double f = note[1] * partials[p];
                // Drops partials too high to be useful. Of these notes only B6 loses one: 1975.5 *
                // 8.933 is about 17650 Hz, while G6 keeps its top partial at about 14010 Hz.
                if (f < 16000) v += amps[p] * std::sin(kTwoPi * f * t) * std::exp(-t / decays[p]);
            }
            strike[i] = v * std::min(1.0, t / 0.001);
        }
        // The exact comparison works because the first start time is the literal 0.0; that note
        // leads at full gain.
        mixAt(s, strike, note[0], note[0] == 0.0 ? 1.0 : 0.7);
    }
    underwater(s, 7000, 0.3, 5);
    fadeEdges(s, 0.0, 0.3);
    return s;
}

Signal sonarPing() {
    Signal s = silence(3.5);
    auto ping = [](double gain) {
        Signal p = silence(2.0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            p[i] = gain * std::sin(kTwoPi * 1040 * t) * std::min(1.0, t / 0.006) * std::exp(-t / 0.45);
        }
        return p;
    };
    mixAt(s, ping(1.0), 0.0, 1.0);
    // Echoes off a distant wall, darker each time.
    Signal echo = ping(0.3);
    filter(echo, Biquad::lowPass(1800));
    mixAt(s, echo, 0.95, 1.0);
    // Filters the same buffer again, so the second echo has passed both low passes. It must come
    // after the first echo is mixed in.
    filter(echo, Biquad::lowPass(1400));
    mixAt(s, echo, 1.9, 0.5);
    reverb(s, 0.3, 1.6, 0.4, 6);
    fadeEdges(s, 0.0, 0.4);
    return s;
}

Signal waterDrops() {
    Rng rng(707);
    Signal s = silence(2.4);
    const double times[5] = {0.05, 0.42, 0.61, 1.18, 1.7};
    for (double at : times) {
        Signal drop = silence(0.3);
        double phase = 0, base = rng.range(700, 1100);
        for (std::size_t i = 0; i < drop.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            // The "plink": a quick upward sweep as the cavity closes.
            double f = base * (1 + 1.8 * std::min(1.0, t / 0.035));
            // Summed phase again, as the pitch sweeps to 2.8 times the base within 35 ms: 900 Hz
            // climbs to 2520 Hz.
            phase += kTwoPi * f / kSampleRate;
            drop[i] = std::sin(phase) * std::min(1.0, t / 0.001) * std::exp(-t / 0.04);
        }
        mixAt(s, drop, at, rng.range(0.6, 1.0));
    }
    filter(s, Biquad::lowPass(6000));
    // Calls the reverb directly because underwater() fixes its two middle settings at 1.2 and
    // 0.45.
    reverb(s, 0.45, 1.5, 0.3, 7);
    fadeEdges(s, 0.0, 0.3);
    return s;
}

Signal dolphinChirps() {
    Rng rng(808);
    Signal s = silence(2.1);
    for (int c = 0; c < 5; ++c) {
        // The order matters: hi is computed from the lo drawn just before it.
        double length = rng.range(0.12, 0.26), lo = rng.range(2600, 3400), hi = lo * rng.range(1.4, 1.8);
        Signal chirp = silence(length);
        double phase = 0;
        for (std::size_t i = 0; i < chirp.size(); ++i) {
            double x = static_cast<double>(i) / static_cast<double>(chirp.size());
            // The half sine takes the pitch from lo up to hi at mid-chirp and back. The same curve
            // shapes the loudness, so both ends are silent and do not click.
            double f = lo + (hi - lo) * std::sin(kPi * x);
            phase += kTwoPi * f / kSampleRate;
            chirp[i] = std::sin(phase) * std::sin(kPi * x);
        }
        // Starts are nominally 0.3 s apart and shift by at most 0.05 s, so the first is never
        // before 0.05 s; long neighbours may overlap.
        mixAt(s, chirp, 0.1 + c * 0.3 + rng.range(-0.05, 0.05), 0.6);
    }
    // A short train of clicks between the whistles.
    for (int k = 0; k < 14; ++k) {
        Signal click = silence(0.004);
        for (std::size_t i = 0; i < click.size(); ++i)
            click[i] = rng.noise() * (1.0 - static_cast<double>(i) / static_cast<double>(click.size()));
        // Clicks 22 ms apart, about 45 a second, the last starting near 1.84 s.
        mixAt(s, click, 1.55 + k * 0.022, 0.5);
    }
    underwater(s, 6000, 0.3, 8);
    fadeEdges(s, 0.0, 0.2);
    return s;
}

Signal airRelease() {
    Rng rng(909);
    Signal s = silence(1.9);
    mixAt(s, bubble(115, 0.12, 0.5), 0.02, 1.0);
    mixAt(s, bubble(160, 0.09, 0.6), 0.16, 0.7);
    // Small bubbles start between 0.22 and 1.22 s, after the two big ones have opened the sound.
    for (int i = 0; i < 30; ++i)
        mixAt(s, bubble(rng.range(260, 700), rng.range(0.02, 0.045), 0.7), 0.22 + rng.range(0, 1.0),
              rng.range(0.2, 0.6));
    Signal rush = silence(1.2);
    for (std::size_t i = 0; i < rush.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        rush[i] = rng.noise() * std::min(1.0, t / 0.08) * std::exp(-t / 0.35);
    }
    filter(rush, Biquad::bandPass(500, 0.8));
    mixAt(s, rush, 0.1, 0.35);
    underwater(s, 3000, 0.3, 9);
    fadeEdges(s, 0.002, 0.3);
    return s;
}

Signal harpRipple() {
    Signal s = silence(3.6);
    // A rising pentatonic ripple: C5 D5 E5 G5 A5 C6 E6.
    const double notes[7] = {523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1318.5};
    // Starts run from 0.02 to 0.80 s and gains fall from 1.0 to 0.64. Each note gets its own seed.
    for (int n = 0; n < 7; ++n) mixAt(s, pluck(notes[n], 2.4, 1000 + n), 0.02 + n * 0.13, 1.0 - n * 0.06);
    // A slow wobble, as if heard through moving water.
    Signal wobbled = s;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The delay swings between 2.5 and 5.5 ms. Its steady change bends the pitch by up to
        // about 0.85 percent.
        double delay = 0.004 + 0.0015 * std::sin(kTwoPi * 0.9 * t);
        double back = static_cast<double>(i) - delay * kSampleRate;
        // The first few milliseconds would read before the start of the sound, so they stay
        // silent.
        if (back < 0) {
            wobbled[i] = 0;
            continue;
        }
        std::size_t j = static_cast<std::size_t>(back);
        double frac = back - static_cast<double>(j);
        // Linear interpolation between neighbours: a position of 100.25 takes 0.75 of sample 100
        // and 0.25 of sample 101.
        wobbled[i] = s[j] * (1 - frac) + (j + 1 < s.size() ? s[j + 1] : 0) * frac;
    }
    // Blended in a separate pass because the loop above still reads earlier samples of s
    // unchanged.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.6 * s[i] + 0.4 * wobbled[i];
    underwater(s, 4500, 0.35, 10);
    fadeEdges(s, 0.0, 0.5);
    return s;
}

}  // namespace

std::vector<Sound> aquariumEffects() {
    std::vector<Sound> sounds = {
        {"01", bubblesRising(), {}}, {"02", gurgle(), {}},        {"03", whaleCall(), {}},
        {"04", softSplash(), {}},    {"05", glassChime(), {}},    {"06", sonarPing(), {}},
        {"07", waterDrops(), {}},    {"08", dolphinChirps(), {}}, {"09", airRelease(), {}},
        {"10", harpRipple(), {}},
    };
    // The high pass runs before normalize, so the peak is set on the signal that is kept.
    // Brightness is looked up by name, so renaming an entry above also changes its level.
    for (Sound& sound : sounds) {
        filter(sound.left, Biquad::highPass(25));  // no offset: it would only waste headroom
        // Bright sounds carry further than their peaks suggest: keep them lower.
        bool bright = sound.name == "05" || sound.name == "08";
        normalize(sound.left, bright ? 0.55 : 0.7);
    }
    return sounds;
}

}  // namespace soundgen
