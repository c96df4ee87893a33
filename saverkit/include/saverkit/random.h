// SPDX-License-Identifier: MIT
#pragma once
// The random helpers of every engine. Each module has its own set, in its own
// namespace, and the same name means different things in different modules:
// a module uses exactly one of these namespaces. All helpers draw from the C
// library's rand() (random() for the SSRandom* rules); where a helper draws
// twice, the order of the draws is part of its result.

#include <cstdlib>

namespace saverkit {

namespace detail {
inline int draw() { return std::rand(); }

// a + (b - a) * (random() / 2^31), in single precision.
inline float ssRandomFloatBetween(float a, float b) {
    float unit = static_cast<float>(::random()) / 2147483648.0f;
    return a + (b - a) * unit;
}

// |draw mod 500| / 500 * x, in single precision.
inline float myRandomf(float x) {
    int m = std::abs(draw() % 500);
    return static_cast<float>(m) / 500.0f * x;
}
}  // namespace detail

namespace fireworks {
inline int randomabs(int n) { return std::abs(detail::draw() % n); }
inline float frandom() {
    int m = detail::draw() % 500;
    int s = detail::draw() % 200;
    return static_cast<float>(static_cast<double>(s > 99 ? m : -m) / 500.0);
}
inline float frandomabs() {
    return static_cast<float>(static_cast<double>(std::abs(detail::draw() % 500)) / 500.0);
}
inline float SSRandomFloatBetween(float a, float b) { return detail::ssRandomFloatBetween(a, b); }
}  // namespace fireworks

namespace warp {
inline float frandom() {
    int m;
    do {
        m = detail::draw() % 500 - 250;
    } while (m == 0);
    return static_cast<float>(static_cast<double>(m) / 250.0);
}
inline float frandomabs() {
    int m;
    do {
        m = detail::draw() % 500;
    } while (m == 0);
    return static_cast<float>(static_cast<double>(m) / 500.0);
}
}  // namespace warp

namespace starrynight {
inline unsigned getrand(unsigned n) {
    unsigned first = static_cast<unsigned>(detail::draw());
    unsigned second = static_cast<unsigned>(detail::draw());
    return (first + second * 32768u) % n;
}
inline float frand(float x) {
    int m = detail::draw() % 500;
    int s = detail::draw() % 100;
    float q = static_cast<float>(static_cast<double>(s > 49 ? m : -m) / 500.0);
    return q * x;
}
inline float frandabs(float x) {
    float q = static_cast<float>(static_cast<double>(detail::draw() % 500) / 500.0);
    return q * x;
}
inline int randabs(int n) { return detail::draw() % n; }
}  // namespace starrynight

namespace lineart {
inline float frandomc() {
    int m;
    do {
        m = detail::draw() % 500;
    } while (m == 0);
    return static_cast<float>(static_cast<double>(m) / 500.0);
}
inline float frandomv() {
    int m;
    do {
        m = detail::draw() % 500;
    } while (m == 0);
    return static_cast<float>(static_cast<double>(m) / 5000.0);
}
}  // namespace lineart

namespace shower {
inline float MyRandomf(float x) { return detail::myRandomf(x); }
}  // namespace shower

namespace circles {
inline float MyRandomf(float x) { return detail::myRandomf(x); }
inline float MyRandom(float x) {
    int m = detail::draw() % 500;
    int s = detail::draw() % 500;
    return static_cast<float>(m) / 500.0f * x * (s > 249 ? 1.0f : -1.0f);
}
}  // namespace circles

namespace message {
// Uniform over the integers from a to b inclusive (from a down to b when a > b).
inline int SSRandomIntBetween(int a, int b) {
    int d = b - a;
    int span = d >= 0 ? d + 1 : d - 1;
    float f = static_cast<float>(::random()) / 2147483648.0f;
    f *= static_cast<float>(span);
    int n = static_cast<int>(f);
    return n == span ? a : a + n;
}
inline float SSRandomFloatBetween(float a, float b) { return detail::ssRandomFloatBetween(a, b); }
}  // namespace message

}  // namespace saverkit
