// SPDX-License-Identifier: MIT
#include "window_id.h"

namespace {
// X resource ids are 32-bit values whose top three bits are always 0.
constexpr unsigned long kLargestWindowId = 0x1FFFFFFFul;

// Letters get their hexadecimal value whatever the base, and the last line refuses digits too
// large for it: 'a' is 10, valid in base 16 but -1 in base 10.
int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}
}  // namespace

std::optional<unsigned long> parseWindowId(const std::string& text) {
    std::size_t at = 0;
    int base = 10;
    // A bare "0x" is too short for the prefix, so it is read as decimal and refused at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        at = 2;
        base = 16;
    }
    if (at == text.size()) return std::nullopt;
    unsigned long id = 0;
    for (; at < text.size(); ++at) {
        const int digit = digitValue(text[at], base);
        if (digit < 0) return std::nullopt;
        id = id * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
        // Checked after each digit: 536870911 passes, 536870912 is refused.
        if (id > kLargestWindowId) return std::nullopt;
    }
    if (id == 0) return std::nullopt;
    return id;
}
