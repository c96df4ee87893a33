// SPDX-License-Identifier: MIT
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Builds and shapes signals held as plain vectors of doubles, with sampleAt turning seconds into
// sample counts. Some functions return a new signal, while others change the caller's in place, so
// a sound is made by generating, mixing and filtering before toPcm16 turns it into integers.
// Random values come from an Rng seeded by the caller, which makes equal arguments give equal
// noise.
Signal silence(double seconds) { return Signal(sampleAt(seconds), 0.0); }

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result can't
// round up to 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

// The constructor divides all coefficients by the fourth argument, 1 + alpha. Both coefficient
// sums equal 2 * (1 - cw), so a constant input passes at gain 1.
Biquad Biquad::lowPass(double cutoff, double q) {
    double w = kTwoPi * cutoff / kSampleRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    return Biquad((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::highPass(double cutoff, double q) {
    double w = kTwoPi * cutoff / kSampleRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    return Biquad((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::bandPass(double centre, double q) {
    double w = kTwoPi * centre / kSampleRate, alpha = std::sin(w) / (2 * q), cw = std::cos(w);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Shift the older value first; the other order would lose it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// The filter is taken by value, so its history advances in this copy and not in the caller's
// object.
void filter(Signal& signal, Biquad biquad) {
    for (double& s : signal) s = biquad.process(s);
}

void reverb(Signal& signal, double wet, double decay, double damping, std::uint64_t seed) {
    Rng rng(seed);
    const double combMs[4] = {29.7, 37.1, 41.1, 43.7};
    const double allpassMs[2] = {5.0, 1.7};
    struct Comb {
        std::vector<double> line;
        std::size_t pos = 0;
        double gain = 0, store = 0;
    };
    std::vector<Comb> combs;
    for (double ms : combMs) {
        Comb c;
        double seconds = ms * rng.range(0.95, 1.05) / 1000.0;
        c.line.assign(std::max<std::size_t>(1, sampleAt(seconds)), 0.0);
        // Each trip round the loop must lose its share of 60 dB: with a 0.03 s delay and 1.5 s
        // decay, the gain is 10^-0.06, about 0.87.
        c.gain = std::pow(10.0, -3.0 * seconds / decay);
        combs.push_back(std::move(c));
    }
    struct AllPass {
        std::vector<double> line;
        std::size_t pos = 0;
    };
    std::vector<AllPass> allpasses;
    for (double ms : allpassMs) allpasses.push_back({std::vector<double>(sampleAt(ms / 1000.0), 0.0), 0});

    for (double& s : signal) {
        double in = s, out = 0;
        for (Comb& c : combs) {
            double delayed = c.line[c.pos];
            // A one-pole low-pass inside the feedback loop, so every repeat loses more treble.
            // Damping 0 leaves the echo unfiltered.
            c.store = delayed * (1 - damping) + c.store * damping;
            c.line[c.pos] = in + c.store * c.gain;
            c.pos = (c.pos + 1) % c.line.size();
            out += delayed;
        }
        out *= 0.25;
        for (AllPass& a : allpasses) {
            double delayed = a.line[a.pos];
            double y = -0.5 * out + delayed;
            a.line[a.pos] = out + 0.5 * y;
            a.pos = (a.pos + 1) % a.line.size();
            out = y;
        }
        // The signal keeps its length, so a tail running past the end is cut unless silence was
        // appended beforehand.
        s = in * (1 - wet) + out * wet;
    }
}

// The first copy fills the effect's delay lines and filter history for the second. The effect must
// not lengthen its signal, or the copy back would overrun the caller's.
void processCircular(Signal& signal, const std::function<void(Signal&)>& effect) {
    Signal twice(signal);
    twice.insert(twice.end(), signal.begin(), signal.end());
    effect(twice);
    std::copy(twice.begin() + static_cast<std::ptrdiff_t>(signal.size()), twice.end(), signal.begin());
}

void mixAt(Signal& target, const Signal& source, double atSeconds, double gain, bool wrap) {
    if (target.empty()) return;
    std::size_t start = sampleAt(atSeconds);
    for (std::size_t i = 0; i < source.size(); ++i) {
        std::size_t at = start + i;
        if (at >= target.size()) {
            if (!wrap) break;
            // With 100 target samples, a 30-sample source starting at 90 fills 90 to 99, then 0 to
            // 19.
            at %= target.size();
        }
        target[at] += source[i] * gain;
    }
}

Signal bubble(double f0, double decay, double rise) {
    Signal out = silence(decay * 7.0);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = f0 * (1.0 + rise * t / decay);
        // Phase is accumulated because the frequency changes per sample; computing it as f * t
        // would bend the pitch too far.
        phase += kTwoPi * f / kSampleRate;
        double attack = std::min(1.0, t / 0.002);
        out[i] = std::sin(phase) * std::exp(-t / decay) * attack;
    }
    return out;
}

Signal pluck(double frequency, double seconds, std::uint64_t seed) {
    Rng rng(seed);
    // The line's length sets the pitch: 440 Hz gives 100 samples. At least two are needed to
    // average neighbours.
    std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / frequency + 0.5));
    std::vector<double> line(period);
    double mean = 0;
    for (double& v : line) mean += (v = rng.noise());
    // Remove the offset, which the averaging loop would barely damp.
    mean /= static_cast<double>(period);
    for (double& v : line) v -= mean;
    // Soften the excitation so the pluck is round rather than twangy.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 1; i < period; ++i) line[i] = 0.5 * (line[i] + line[i - 1]);
    Signal out = silence(seconds);
    std::size_t pos = 0;
    for (double& s : out) {
        std::size_t next = (pos + 1) % period;
        // Averaging dulls high partials fastest, while the factor sum of 0.997 makes even the
        // lowest ones die away.
        double v = 0.4985 * (line[pos] + line[next]);
        s = line[pos];
        line[pos] = v;
        pos = next;
    }
    return out;
}

void fadeEdges(Signal& signal, double fadeIn, double fadeOut) {
    // Fades are capped at the signal's length; where they overlap, both factors apply.
    std::size_t in = std::min(signal.size(), sampleAt(fadeIn));
    std::size_t out = std::min(signal.size(), sampleAt(fadeOut));
    for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i)
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

void normalize(Signal& signal, double peak) {
    double largest = 0;
    for (double s : signal) largest = std::max(largest, std::fabs(s));
    // Silence has no peak to scale and would divide by zero.
    if (largest <= 0) return;
    for (double& s : signal) s *= peak / largest;
}

std::vector<std::int16_t> toPcm16(const Signal& left, const Signal* right) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(left.size() * (right ? 2 : 1));
    auto quantize = [](double s) {
        // Clamping first prevents integer overflow: 1.5 becomes 32767 and -1 becomes -32767.
        double v = std::round(std::clamp(s, -1.0, 1.0) * 32767.0);
        return static_cast<std::int16_t>(v);
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        pcm.push_back(quantize(left[i]));
        if (right) pcm.push_back(quantize(i < right->size() ? (*right)[i] : 0.0));
    }
    return pcm;
}

}  // namespace soundgen
