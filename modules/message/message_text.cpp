// SPDX-License-Identifier: MIT
#include "message_text.h"

namespace message {

namespace {

// Walks UTF-8 text one sequence at a time. decodeOne does the strict parsing at a single position
// and the other functions loop over it: isValidUtf8 gives up at the first failure, while
// decodeUtf8 and characterCount step over one bad byte and carry on. No state is kept between
// calls.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence starting at text[i]; on success stores the code point
// and its length in bytes. Rejects every form that is not well-formed UTF-8.
bool decodeOne(std::string_view text, std::size_t i, char32_t* cp, std::size_t* length) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t need;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        *cp = lead;
        *length = 1;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        need = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    // need counts the bytes after the lead, so i + need is the index of the last one; a three-byte
    // form at i = 0 passes only if the size is at least 3.
    if (i + need >= text.size()) return false;
    for (std::size_t k = 1; k <= need; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        value = (value << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *cp = value;
    *length = need + 1;
    return true;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t length;
        if (!decodeOne(text, i, &cp, &length)) return false;
        i += length;
    }
    return true;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::size_t length;
        if (decodeOne(text, i, &cp, &length)) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Only one byte is skipped, so the next byte is tried as a lead itself: a text cut off
            // after E3 81 gives two replacements.
            ++i;
        }
    }
    return out;
}

std::size_t characterCount(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < limit; ++count) {
        char32_t cp;
        std::size_t length;
        // Steps exactly as decodeUtf8 does, so without a limit the count equals the length of its
        // result.
        i += decodeOne(text, i, &cp, &length) ? length : 1;
    }
    return count;
}

}  // namespace message
