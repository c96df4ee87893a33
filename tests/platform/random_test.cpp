// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "saverkit/random.h"

namespace {
// The next n values rand() will give after srand(seed).
std::vector<int> drawsAfter(unsigned seed, int n) {
    // The recorded draws must be the ones a helper takes next, so the seed is set before recording
    // and again after it.
    std::srand(seed);
    std::vector<int> d;
    for (int i = 0; i < n; ++i) d.push_back(std::rand());
    // Rewinds the generator. Without this the helper called next would start n draws later and
    // would not match d[0], d[1] and so on.
    std::srand(seed);
    return d;
}

// One helper bound to its arguments, with a model of it that works from recorded draws alone.
// Integer helpers are cast to float so that one table holds them all; their small whole numbers
// are exact in a float.
struct Case {
    const char* name;
    std::function<float()> helper;
    // The result from the raw draws it should take, in order, and how many it takes.
    std::function<float(const std::vector<int>&)> expected;
    float low, high;  // closed range the result must lie in
    bool canBeZero;
};

// Narrows once, after the division was done in double. The draw-order test compares floats
// exactly, so a model has to round at the same point as its helper.
float dbl(double v) { return static_cast<float>(v); }

// The first draw mod 500 that is not 0, as the redrawing helpers take it.
int firstNonzero(const std::vector<int>& d) {
    // Draws of 1000 and then 1503 give 3: the first leaves 0 and is passed over, as a redrawing
    // helper would do.
    for (int v : d)
        if (v % 500 != 0) return v % 500;
    // Reached when every recorded draw is a multiple of 500. The caller records four, so a
    // redrawing helper would need a fifth.
    return 0;
}

// In the models d[0] is the first raw draw and d[1] the second. For fireworks frandom, draws of
// 1250 and 150 give m = 250 and, as 150 % 200 is above 99, a plus sign: 250 / 500 = 0.5. Swapping
// the two draws would give another result, which is how the order gets checked.
const std::vector<Case>& cases() {
    namespace sk = saverkit;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Case> all = {
        {"fireworks randomabs(7)", [] { return float(sk::fireworks::randomabs(7)); },
         [](auto& d) { return float(d[0] % 7); }, 0, 6, true},
        {"fireworks frandom", [] { return sk::fireworks::frandom(); },
         [](auto& d) { int m = d[0] % 500; return dbl((d[1] % 200 > 99 ? m : -m) / 500.0); }, -0.998f, 0.998f, true},
        {"fireworks frandomabs", [] { return sk::fireworks::frandomabs(); },
         [](auto& d) { return dbl((d[0] % 500) / 500.0); }, 0, 0.998f, true},
        {"starrynight frand(2)", [] { return sk::starrynight::frand(2); },
         [](auto& d) { int m = d[0] % 500; return dbl((d[1] % 100 > 49 ? m : -m) / 500.0) * 2.0f; }, -2, 2, true},
        {"starrynight frandabs(3)", [] { return sk::starrynight::frandabs(3); },
         [](auto& d) { return dbl((d[0] % 500) / 500.0) * 3.0f; }, 0, 3, true},
        {"starrynight getrand(1000)", [] { return float(sk::starrynight::getrand(1000)); },
         [](auto& d) { return float((unsigned(d[0]) + unsigned(d[1]) * 32768u) % 1000u); }, 0, 999, true},
        {"starrynight randabs(9)", [] { return float(sk::starrynight::randabs(9)); },
         [](auto& d) { return float(d[0] % 9); }, 0, 8, true},
        {"lineart frandomc", [] { return sk::lineart::frandomc(); },
         [](auto& d) { return dbl(firstNonzero(d) / 500.0); }, 0.002f, 0.998f, false},
        {"lineart frandomv", [] { return sk::lineart::frandomv(); },
         [](auto& d) { return dbl(firstNonzero(d) / 5000.0); }, 0.0002f, 0.0998f, false},
        {"shower MyRandomf(0.05)", [] { return sk::shower::MyRandomf(0.05f); },
         [](auto& d) { return float(d[0] % 500) / 500.0f * 0.05f; }, 0, 0.05f, true},
        {"circles MyRandom(0.05)", [] { return sk::circles::MyRandom(0.05f); },
         [](auto& d) { return float(d[0] % 500) / 500.0f * 0.05f * (d[1] % 500 > 249 ? 1.0f : -1.0f); }, -0.05f,
         0.05f, true},
    };
    return all;
}
}  // namespace

TEST(RandomHelpers, ArithmeticAndDrawOrderFollowTheRawDraws) {
    for (const Case& c : cases()) {
        for (unsigned seed = 1; seed < 400; ++seed) {
            // Four draws cover the two that the longest fixed recipe takes and leave room for
            // redraws. The call also leaves the generator at the seed, so the helper must come
            // straight after it.
            std::vector<int> d = drawsAfter(seed, 4);
            float got = c.helper();
            // Exact equality on purpose: a helper that divides in another precision or takes its
            // draws in another order fails here.
            ASSERT_EQ(got, c.expected(d)) << c.name << " seed " << seed;
        }
    }
}

TEST(RandomHelpers, ResultsStayInTheirRanges) {
    // Seeded once for the whole table, so each case carries on from where the one before stopped,
    // and a failure repeats from run to run.
    std::srand(12345);
    for (const Case& c : cases()) {
        for (int i = 0; i < 20000; ++i) {
            float v = c.helper();
            ASSERT_GE(v, c.low) << c.name;
            ASSERT_LE(v, c.high) << c.name;
        }
    }
}

// Helpers that redraw until they get a nonzero value.
TEST(RandomHelpers, RedrawingHelpersNeverGiveZero) {
    namespace sk = saverkit;
    // The bounds are the smallest and largest nonzero steps. Warp's frandom runs from -250 / 250 =
    // -1 to 249 / 250 = 0.996, and lineart's frandomv from 1 / 5000 to 499 / 5000.
    struct Never {
        const char* name;
        std::function<float()> f;
        float low, high;
    } helpers[] = {
        {"warp frandom", [] { return sk::warp::frandom(); }, -1, 0.996f},
        {"warp frandomabs", [] { return sk::warp::frandomabs(); }, 0.002f, 0.998f},
        {"lineart frandomc", [] { return sk::lineart::frandomc(); }, 0.002f, 0.998f},
        {"lineart frandomv", [] { return sk::lineart::frandomv(); }, 0.0002f, 0.0998f},
    };
    std::srand(99);
    for (const auto& h : helpers) {
        std::set<float> seen;
        // With 499 possible values, 200000 calls give each about 400 hits, so a value missing from
        // the set means it cannot be reached rather than bad luck.
        for (int i = 0; i < 200000; ++i) {
            float v = h.f();
            ASSERT_NE(v, 0.0f) << h.name;
            ASSERT_GE(v, h.low) << h.name;
            ASSERT_LE(v, h.high) << h.name;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), 499u) << h.name;  // every nonzero step is reachable
    }
    // Warp's frandom reaches -1 exactly and never +1.
    bool minusOne = false;
    // Stops at the first hit. The exact comparison is sound because -250 / 250 has no rounding.
    for (int i = 0; i < 200000 && !minusOne; ++i) minusOne = sk::warp::frandom() == -1.0f;
    EXPECT_TRUE(minusOne);
}

TEST(RandomHelpers, WarpFrandomSkipsAZeroDraw) {
    // Find a seed whose first draw would give m = 0 and check the helper used the second.
    for (unsigned seed = 1; seed < 2000000; ++seed) {
        std::vector<int> d = drawsAfter(seed, 2);
        // A first draw with remainder 250 is the zero case. About one seed in 500 has it, so the
        // search normally ends early.
        if (d[0] % 500 - 250 != 0) continue;
        // The generator is still at the seed here. With draws 750 and 1000 the first gives 0 and
        // is dropped, and the second gives (0 - 250) / 250 = -1.
        EXPECT_EQ(saverkit::warp::frandom(), dbl((d[1] % 500 - 250) / 250.0));
        return;
    }
    // Without this the test would pass having checked nothing if no seed matched.
    FAIL() << "no seed with a zero first draw";
}

TEST(RandomHelpers, IntBetweenCoversItsSpanInEitherDirection) {
    using saverkit::message::SSRandomIntBetween;
    ::srandom(7);
    // Equal ends leave a span of one value, which must come back every time.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(SSRandomIntBetween(3, 3), 3);
    std::set<int> up, down;
    for (int i = 0; i < 20000; ++i) {
        up.insert(SSRandomIntBetween(2, 5));
        down.insert(SSRandomIntBetween(5, 2));
    }
    // Comparing whole sets checks two things at once: both ends are reachable, and nothing outside
    // them is returned. The second set shows that the larger bound may come first.
    EXPECT_EQ(up, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(down, (std::set<int>{2, 3, 4, 5}));
}

TEST(RandomHelpers, FloatBetweenStaysInItsRange) {
    ::srandom(3);
    for (int i = 0; i < 20000; ++i) {
        float v = saverkit::fireworks::SSRandomFloatBetween(-2, 5);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 5.0f);
    }
}
