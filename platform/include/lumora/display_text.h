// SPDX-License-Identifier: MIT
#pragma once
// Text that came from a file or a command line, made fit to show: a name in a
// message or a list must not move the terminal's cursor, change its colours
// or pass as a line of its own.

#include <string>
#include <string_view>

namespace lumora {

// True when text is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The text with every control character (C0, DEL, C1) and every byte that is
// not part of well-formed UTF-8 written as \xNN (a C1 character as \u00NN);
// everything else as it was.
std::string printableText(std::string_view text);

}  // namespace lumora
