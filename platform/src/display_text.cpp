// SPDX-License-Identifier: MIT
#include "lumora/display_text.h"

#include <cstdio>

namespace lumora {

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (its code point in
// *code), or 0 when the bytes there are not one.
std::size_t sequenceAt(std::string_view text, std::size_t i, unsigned long* code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    std::size_t length;
    unsigned long value;
    // C0 and C1 could only begin overlong forms of ASCII, and leads from F5 up would go past
    // U+10FFFF, so no branch takes them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80 has the right
    // shape but decodes to 0, below 0x800.
    if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *code = value;
    return length;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned long code = 0;
        const std::size_t length = sequenceAt(text, i, &code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        unsigned long code = 0;
        const std::size_t length = sequenceAt(text, i, &code);
        if (length == 0) {
            appendEscape(out, "\\x%02x", static_cast<unsigned char>(text[i]));
            // Moves on by one byte only, so a good sequence right after a bad byte is still read.
            ++i;
            continue;
        }
        if (code < 0x20 || code == 0x7F) {
            appendEscape(out, "\\x%02x", static_cast<unsigned>(code));
        } else if (code >= 0x80 && code <= 0x9F) {
            appendEscape(out, "\\u%04x", static_cast<unsigned>(code));
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

}  // namespace lumora
