// SPDX-License-Identifier: MIT
// Three firework bursts heard across a harbour, mono.

#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

// The low thump of the shell opening: a falling sine under dark noise.
Signal boom(double seconds, double fromHz, double toHz, double decay, std::uint64_t seed) {
    Rng rng(seed);
    Signal s = silence(seconds);
    double phase = 0;
    // Declared outside the loop because the filter carries its state from one sample to the next.
    Biquad dark = Biquad::lowPass(260);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Falls from fromHz towards toHz, quickly at first: 95 to 34 Hz has reached about 56 Hz
        // after 0.12 s.
        double f = toHz + (fromHz - toHz) * std::exp(-t / 0.12);
        phase += kTwoPi * f / kSampleRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
        s[i] = env * (0.8 * std::sin(phase) + 2.5 * dark.process(rng.noise()));
    }
    return s;
}

// Sparks going off one by one: short clicks whose density falls away.
Signal crackle(double seconds, double rate, double fade, double brightness, std::uint64_t seed) {
    Rng rng(seed);
    Signal s = silence(seconds);
    double t = 0;
    while (true) {
        // Density is in pops per second. The cut-off at 2 keeps the gaps from growing without end;
        // with the settings used below, the length limit is reached first.
        double density = rate * std::exp(-t / fade);
        if (density < 2) break;
        // Turns a uniform draw into a random waiting time: 0.5 at a density of 220 waits 0.693 /
        // 220, about 3 ms. Using 1 - uniform makes a draw of 0 a zero gap instead of log(0).
        t += -std::log(1 - rng.uniform()) / density;
        // The 10 ms margin leaves room for the longest pop, 6 ms.
        if (t >= seconds - 0.01) break;
        Signal pop = silence(rng.range(0.002, 0.006));
        for (std::size_t i = 0; i < pop.size(); ++i)
            pop[i] = rng.noise() * (1 - static_cast<double>(i) / static_cast<double>(pop.size()));
        // Later pops also get quieter, at half the pace at which they thin out.
        mixAt(s, pop, t, rng.range(0.2, 1.0) * std::exp(-t / (fade * 2)));
    }
    filter(s, Biquad::highPass(brightness));
    filter(s, Biquad::lowPass(9000));
    return s;
}

// Echoes off the buildings across the water.
void harbourEchoes(Signal& s, std::uint64_t seed) {
    // Copied before anything is mixed in, so the second echo does not repeat the first.
    Signal dry = s;
    Signal echo = dry;
    filter(echo, Biquad::lowPass(1200));
    mixAt(s, echo, 0.38, 0.35);
    mixAt(s, echo, 0.83, 0.2);
    reverb(s, 0.3, 1.8, 0.5, seed);
}

Signal deepBoom() {
    Signal s = silence(3.2);
    mixAt(s, boom(3.0, 95, 34, 0.55, 31), 0, 1.0);
    harbourEchoes(s, 32);
    fadeEdges(s, 0.0, 0.6);
    return s;
}

Signal boomWithCrackle() {
    Signal s = silence(3.6);
    mixAt(s, boom(2.5, 130, 48, 0.35, 41), 0, 1.0);
    // Starts after the thump and ends by 3.08 s, inside the 3.6 s buffer.
    mixAt(s, crackle(2.8, 220, 0.9, 1500, 42), 0.28, 0.55);
    harbourEchoes(s, 43);
    fadeEdges(s, 0.0, 0.5);
    return s;
}

Signal sharpBurst() {
    Rng rng(51);
    Signal s = silence(4.6);
    // The bright crack of a small, high shell.
    Signal crack = silence(0.5);
    for (std::size_t i = 0; i < crack.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        crack[i] = rng.noise() * std::min(1.0, t / 0.0015) * std::exp(-t / 0.06);
    }
    filter(crack, Biquad::highPass(1200));
    mixAt(s, crack, 0, 1.0);
    mixAt(s, boom(1.5, 180, 70, 0.18, 52), 0, 0.45);
    // A long, glittering crackle with a faint fizz of sparks.
    mixAt(s, crackle(4.2, 160, 1.8, 2500, 53), 0.15, 0.5);
    for (int k = 0; k < 25; ++k) {
        double at = 0.3 + rng.range(0, 3.5), f = rng.range(3200, 6200);
        Signal spark = silence(0.08);
        for (std::size_t i = 0; i < spark.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            spark[i] = std::sin(kTwoPi * f * t) * std::exp(-t / 0.018);
        }
        // Sparks fade with their start time, from about 0.07 at 0.3 s to under 0.02 at 3.8 s.
        mixAt(s, spark, at, 0.08 * std::exp(-at / 2.5));
    }
    // Runs once on the finished mix, so crack, boom and sparks share the same echoes.
    harbourEchoes(s, 54);
    fadeEdges(s, 0.0, 0.5);
    return s;
}

}  // namespace

std::vector<Sound> fireworksBursts() {
    std::vector<Sound> sounds = {
        {"bomb1", deepBoom(), {}},
        {"bomb2", boomWithCrackle(), {}},
        {"bomb3", sharpBurst(), {}},
    };
    // Each burst is scaled on its own, so a quiet one is raised to the same peak as the others.
    for (Sound& sound : sounds) normalize(sound.left, 0.85);
    return sounds;
}

}  // namespace soundgen
