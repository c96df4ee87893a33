// SPDX-License-Identifier: MIT
#include "roff_text.h"

// Escapes the text character by character, then puts a zero-width \& before a leading dot or
// quote.
std::string roffText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}
