// SPDX-License-Identifier: MIT
#include "options.h"

#include <charconv>

// Parses command-line values strictly, giving nullopt rather than a partial result; parseSize
// leaves the checking of both halves to parseInteger.
std::optional<long long> parseInteger(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin == end) return std::nullopt;
    auto result = std::from_chars(begin, end, value);
    // The number must use up the whole text: "12px" stops at the p and fails, as do "+5" and
    // values too large for long long.
    if (result.ec != std::errc() || result.ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<Size> parseSize(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseInteger(text.substr(0, x), 1, 16384);
    auto h = parseInteger(text.substr(x + 1), 1, 16384);
    if (!w || !h) return std::nullopt;
    return Size{static_cast<double>(*w), static_cast<double>(*h)};
}

std::optional<std::pair<std::string, std::string>> parseAssignment(const std::string& text) {
    auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    // Only the first '=' splits: "a=b=c" gives "a" and "b=c".
    return std::make_pair(text.substr(0, eq), text.substr(eq + 1));
}
