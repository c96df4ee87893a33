// SPDX-License-Identifier: MIT
#pragma once
// Small building blocks for synthesizing the shipped sounds. Everything is
// deterministic: the noise comes from a seeded generator, never from the clock.

#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

constexpr double kSampleRate = 44100.0;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;

using Signal = std::vector<double>;

Signal silence(double seconds);
inline std::size_t sampleAt(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate + 0.5); }

// splitmix64: a fixed, portable sequence for a given seed.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                      // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return 2.0 * uniform() - 1.0; }  // [-1, 1)

private:
    std::uint64_t state_;
};

// A resonant filter (two poles, two zeros) in the usual cookbook forms.
class Biquad {
public:
    static Biquad lowPass(double cutoff, double q = 0.7071);
    static Biquad highPass(double cutoff, double q = 0.7071);
    static Biquad bandPass(double centre, double q);
    double process(double x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void filter(Signal& signal, Biquad biquad);

// A small room: parallel feedback combs into series all-passes, mixed in.
// damping (0..1) darkens the tail; decay (seconds to fall by 60 dB).
void reverb(Signal& signal, double wet, double decay, double damping, std::uint64_t seed);

// Runs an effect as if the signal repeated forever, so a looped sound has no
// seam: the effect sees the signal twice and the second pass is kept.
void processCircular(Signal& signal, const std::function<void(Signal&)>& effect);

// Adds source into target starting at a time; with wrap, what runs past the
// end continues at the start (for looped sounds).
void mixAt(Signal& target, const Signal& source, double atSeconds, double gain, bool wrap = false);

// A gas bubble ringing in water: a sine whose pitch rises a little as it
// fades (f0 in Hz, decay in seconds).
Signal bubble(double f0, double decay, double rise);

// A plucked string (Karplus-Strong), mellowed.
Signal pluck(double frequency, double seconds, std::uint64_t seed);

// Linear fade-in and fade-out at the ends.
void fadeEdges(Signal& signal, double fadeIn, double fadeOut);

// Scales the signal so its largest sample has this magnitude.
void normalize(Signal& signal, double peak);

// Interleaved 16-bit samples, rounded and clamped.
std::vector<std::int16_t> toPcm16(const Signal& left, const Signal* right = nullptr);

}  // namespace soundgen
